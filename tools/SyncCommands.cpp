// Server sync helpers: turn a snapshot into the query text the game sends, and back, so a
// developer can read what arrived in the server's logs.

#include <iostream>

#include "ToolCommand.h"
#include "analytics/SyncText.h"

namespace {

int RunEncrypt(const tool::Args& args) {
  if (args.size() != 1) return tool::Fail("usage: encrypt TEXT");
  std::cout << Quillet::SyncText::Encrypt(args[0]) << "\n";
  return 0;
}

int RunDecrypt(const tool::Args& args) {
  if (args.size() != 1) return tool::Fail("usage: decrypt TEXT");
  const auto text = Quillet::SyncText::Decrypt(args[0]);
  if (!text) return tool::Fail("not an encoded sync text: " + args[0]);
  std::cout << *text << "\n";
  return 0;
}

const tool::Registration encryptReg{"encrypt", "encrypt TEXT", "encode TEXT as the server sync query does",
                                    &RunEncrypt};
const tool::Registration decryptReg{"decrypt", "decrypt TEXT", "decode a server sync query text", &RunDecrypt};

}  // namespace
