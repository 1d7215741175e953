// `verbosa-tool encrypt | decrypt`, run as the built program.

#include <gtest/gtest.h>

#if defined(__unix__) || defined(__APPLE__)

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// Starts at -1, which no normal exit gives, so a tool that could not be started never looks like a
// success.
struct Result {
  int status = -1;
  std::string out;
};

// Makes one shell word. A quote inside closes the string, adds an escaped quote and reopens it:
// it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The arguments go to a shell as they are, so callers quote special characters. Error output is
// merged in, which lets tests check messages through the same field.
Result Tool(const std::string& args) {
  const std::string command = std::string(VERBOSA_BINARY_DIR) + "/verbosa-tool " + args + " 2>&1";
  Result result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.out += buffer;
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(SyncCommandsTest, EncryptAndDecryptTheQueryText) {
  EXPECT_EQ(Tool("encrypt abc").out, "jJWY\n");
  EXPECT_EQ(Tool("decrypt jJWY").out, "abc\n");
  const std::string snapshot = R"({"id":"Guest_1","coins":199,"language":"pt"})";
  const Result encoded = Tool("encrypt " + Quoted(snapshot));
  ASSERT_EQ(encoded.status, 0);
  // The tool ends its output with a newline that is not part of the query, so the last character
  // is cut off.
  const Result decoded = Tool("decrypt " + Quoted(encoded.out.substr(0, encoded.out.size() - 1)));
  EXPECT_EQ(decoded.status, 0);
  EXPECT_EQ(decoded.out, snapshot + "\n");
}

TEST(SyncCommandsTest, BadInputIsAOneLineErrorWithStatusTwo) {
  for (const char* args : {"decrypt %ZZ", "decrypt jJW", "decrypt", "encrypt", "encrypt a b"}) {
    const Result result = Tool(args);
    EXPECT_EQ(result.status, 2) << args;
    EXPECT_EQ(result.out.rfind("verbosa-tool: ", 0), 0u) << args << ": " << result.out;
    // The first newline being the last character means the message is exactly one line.
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << args;
  }
}

}  // namespace

#endif
