#pragma once

#include <string>

namespace engine {
class Text;
}

namespace Kestrel {

// Table texts are keys of the "Language" sheet: a text with a sheet-key binding shows the key in
// the current language (and follows language changes); one without it, or a text that is no key,
// shows as it stands. A null text is left alone.
void SetSheetText(engine::Text* text, const std::string& key);

}  // namespace Kestrel
