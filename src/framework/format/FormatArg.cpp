/*
 * Gives an argument's default text by its stored kind, which also tells which union member may be
 * read; floating values go through NumberText::General.
 */
#include "framework/format/FormatArg.h"

#include "framework/format/NumberText.h"

namespace Kestrel {

std::string FormatArg::ToText() const {
    switch (mKind) {
        case Kind::Null:
            return {};
        case Kind::Bool:
            // A flag is kept in mInt as 0 or 1.
            return mInt ? "True" : "False";
        case Kind::Int:
            return std::to_string(mInt);
        case Kind::UInt:
            return std::to_string(mUInt);
        case Kind::Float:
            return NumberText::General(mFloat);
        case Kind::Double:
            return NumberText::General(mDouble);
        case Kind::Text:
            return mText;
    }
    return {};
}

}  // namespace Kestrel
