/*
 * Turns the raw bytes of an ad configuration into a parsed document or a reason for refusing it.
 * Size is judged first, then the text is made valid UTF-8, stripped of comments and parsed. The
 * file route only fetches bytes and hands them to the same reading.
 */
#include "adplatform/AdDocument.h"

#include <algorithm>
#include <fstream>

#include "adplatform/RemoteConfig.h"
#include "engine/net/HttpClient.h"
#include "framework/format/Utf8Text.h"

namespace Kestrel {

AdDocumentReading ReadAdDocument(std::string_view bytes) {
    AdDocumentReading reading;
    reading.bytes = bytes.size();
    if (bytes.size() > engine::HttpClient::kMaxBodyBytes) {
        reading.outcome = AdDocumentReading::Outcome::TooLarge;
        reading.error = "the answer is larger than " +
                        std::to_string(engine::HttpClient::kMaxBodyBytes >> 20) + " MB; it is not taken";
        return reading;
    }
    // Repaired before parsing, so strings in the document are valid UTF-8 too.
    const std::string text = ValidUtf8(bytes, &reading.invalidUtf8, &reading.firstInvalid);
    std::string error;
    switch (RemoteConfig::ParseDocument(RemoteConfig::StripComments(text), reading.document, error)) {
        case RemoteConfig::DocumentKind::Object:
            reading.outcome = AdDocumentReading::Outcome::Object;
            break;
        case RemoteConfig::DocumentKind::NotObject:
            reading.outcome = AdDocumentReading::Outcome::NotObject;
            reading.error = "the document is not a JSON object";
            break;
        case RemoteConfig::DocumentKind::Unparsable:
            reading.outcome = AdDocumentReading::Outcome::Unparsable;
            reading.error = ValidUtf8(error);
            break;
    }
    return reading;
}

bool ReadAdDocumentBytes(const std::filesystem::path& file, std::string& bytes, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The extra byte lets a file 500 bytes over the limit arrive as limit + 1, which
    // ReadAdDocument then finds too large.
    const size_t most = engine::HttpClient::kMaxBodyBytes + 1;
    // Without a known size the buffer takes the full allowance; the resize to gcount below cuts
    // off what was not filled.
    bytes.assign(ec ? most : std::min<size_t>(size_t(size), most), '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    return true;
}

AdDocumentReading ReadAdDocumentFile(const std::filesystem::path& file) {
    std::string bytes, error;
    if (!ReadAdDocumentBytes(file, bytes, error)) {
        // The outcome keeps its default, Unparsable.
        AdDocumentReading reading;
        reading.error = error;
        return reading;
    }
    return ReadAdDocument(bytes);
}

}  // namespace Kestrel
