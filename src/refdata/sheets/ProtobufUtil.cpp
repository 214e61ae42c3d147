/*
 * Turns protobuf records into bytes and back, reporting failures through the return value and a
 * log line. Parse does the decoding for both Deserialize overloads, while Serialize stands on its
 * own. Serialize and Parse first install the log handler, so messages from protobuf itself reach
 * the game log too.
 */
#include "refdata/sheets/ProtobufUtil.h"

#include <google/protobuf/stubs/logging.h>

#include <climits>
#include <exception>

#include "engine/core/Log.h"

namespace Kestrel {
namespace {

// Protobuf reports decoding problems through its own logger (to standard error by default);
// route them to the game's log like every other message.
void RouteProtobufLog(google::protobuf::LogLevel level, const char* file, int line,
                      const std::string& message) {
    // Levels below LOGLEVEL_ERROR, informational ones included, are all logged as warnings.
    engine::Log::Write(
        level >= google::protobuf::LOGLEVEL_ERROR ? engine::LogLevel::Error : engine::LogLevel::Warn,
        fmt::format("protobuf ({}:{}): {}", file ? file : "", line, message));
}

void InstallLogHandler() {
    // The initializer of a static local runs once, even with several threads calling, so repeated
    // calls do not set the handler again.
    static bool installed = [] {
        google::protobuf::SetLogHandler(&RouteProtobufLog);
        return true;
    }();
    (void)installed;
}

}  // namespace

std::vector<uint8_t> ProtobufUtil::Serialize(const google::protobuf::MessageLite& record) {
    InstallLogHandler();
    std::vector<uint8_t> bytes(record.ByteSizeLong());
    // A record with no fields set can encode to zero bytes, so an empty result means either that
    // or a failure; only the log tells them apart.
    if (!bytes.empty() && !record.SerializeToArray(bytes.data(), int(bytes.size()))) {
        engine::Log::Error("ProtobufUtil: could not serialize {}", record.GetTypeName());
        bytes.clear();
    }
    return bytes;
}

bool ProtobufUtil::Parse(google::protobuf::MessageLite& record, std::span<const uint8_t> bytes) {
    InstallLogHandler();
    // ParseFromArray takes an int, so a larger size would not survive the cast. This exit leaves
    // the record as it was, unlike the failures below, which clear it.
    if (bytes.size() > size_t(INT_MAX)) {
        engine::Log::Error("ProtobufUtil: {} bytes is too large for a {}", bytes.size(),
                           record.GetTypeName());
        return false;
    }
    try {
        if (record.ParseFromArray(bytes.data(), int(bytes.size()))) return true;
    } catch (const std::exception& e) {
        engine::Log::Error("ProtobufUtil: decoding a {} failed: {}", record.GetTypeName(), e.what());
        record.Clear();
        return false;
    }
    engine::Log::Error("ProtobufUtil: {} bytes are not a valid {} (truncated or damaged)", bytes.size(),
                       record.GetTypeName());
    // A failed parse can leave some fields already filled, so they are dropped rather than handed
    // back half decoded.
    record.Clear();
    return false;
}

std::unique_ptr<google::protobuf::Message> ProtobufUtil::Deserialize(const google::protobuf::Descriptor* type,
                                                                     std::span<const uint8_t> bytes,
                                                                     size_t index, size_t length) {
    if (!type) return nullptr;
    // Written as a subtraction because index + length could wrap around; the first test keeps the
    // subtraction from going below zero. With 10 bytes, index 8 and length 3 fail since 3 > 2,
    // while index 10 and length 0 pass as an empty slice.
    if (index > bytes.size() || length > bytes.size() - index) {
        engine::Log::Error("ProtobufUtil: slice [{}, +{}) lies outside {} bytes", index, length,
                           bytes.size());
        return nullptr;
    }
    const google::protobuf::Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    if (!prototype) return nullptr;
    // The prototype belongs to the factory and is shared, so decoding goes into a fresh instance
    // that the caller will own.
    std::unique_ptr<google::protobuf::Message> record(prototype->New());
    if (!Parse(*record, bytes.subspan(index, length))) return nullptr;
    return record;
}

}  // namespace Kestrel
