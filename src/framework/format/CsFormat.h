#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/format/FormatArg.h"

namespace Kestrel {

// C# composite formatting ("{0}", "{1,6}", "{2:F1}", "{{" for a brace) with the "en-US"
// culture. It never throws: a pattern with a stray brace, a bad format string or a placeholder
// beyond the arguments comes back unformatted, and the problem is logged once per pattern.
class CsFormat {
public:
    static std::string Format(std::string_view pattern, std::span<const FormatArg> args);
    static std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
        return Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
    }
    template <class... Ts>
    static std::string Args(std::string_view pattern, const Ts&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg()};
        return Format(pattern, std::span<const FormatArg>(list, sizeof...(Ts)));
    }

    // The checked form: false with a reason when the pattern cannot be formatted; nothing is logged.
    static bool TryFormat(std::string_view pattern, std::span<const FormatArg> args, std::string& out,
                          std::string* error = nullptr);

    // One argument with a format string ("F1", "N0", "0%"); the default text when it is empty.
    static bool FormatOne(const FormatArg& arg, std::string_view format, std::string& out);
};

}  // namespace Kestrel
