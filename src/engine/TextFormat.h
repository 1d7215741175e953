#pragma once
// Composite formats as the game's texts are written: "Level {0}", "+{0}", "{0:F1}". An item is
// "{N}" or "{N:spec}" (a ",width" after N is accepted and not applied); "{{" and "}}" are
// literal braces. Items without an argument, and braces that open no item, are kept as they are.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Writes item `index` with its spec (empty when none) to `out`; false keeps the item as written.
using FormatItemWriter = std::function<bool(size_t index, std::string_view spec, std::string& out)>;

std::string FormatItems(std::string_view format, const FormatItemWriter& write);

// Texts as arguments ({0} is the first); a spec is ignored.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace engine
