#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <json/value.h>

namespace Kestrel {

// One reading of an ad configuration document, the game's and the operator's tool's alike: the
// size limit of a fetched answer, the encoding (a byte that is not UTF-8 reads as U+FFFD, so no raw
// bytes reach the log or the log view), comments ("#" to the end of the line), then the lenient
// JSON reader.
struct AdDocumentReading {
    enum class Outcome {
        Object,      // a document the game takes
        NotObject,   // JSON, but not an object: the game runs with an empty document
        Unparsable,  // the game keeps the document it had
        TooLarge,    // over the fetch limit: the game treats it as a failed fetch
    };
    Outcome outcome = Outcome::Unparsable;
    Json::Value document;  // the parsed value (Object and NotObject)
    std::string error;     // why it was not taken, valid UTF-8
    size_t bytes = 0;
    size_t invalidUtf8 = 0;   // bytes that were not UTF-8
    size_t firstInvalid = 0;  // the offset of the first of them
};

AdDocumentReading ReadAdDocument(std::string_view bytes);
// Reads a file as a fetched answer would arrive; a file that cannot be read is Unparsable with the
// reason. Never reads more than one byte past the limit.
AdDocumentReading ReadAdDocumentFile(const std::filesystem::path& file);
// The bytes of a file as far as the limit and one byte past it (enough to tell it is too large).
bool ReadAdDocumentBytes(const std::filesystem::path& file, std::string& bytes, std::string& error);

}  // namespace Kestrel
