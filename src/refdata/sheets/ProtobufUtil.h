#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Kestrel {

// The codec around the protobuf serializer. Decoding never throws and never reads outside the
// given bytes: truncated or garbage input gives nullopt / nullptr with a log line.
class ProtobufUtil {
public:
    static std::vector<uint8_t> Serialize(const google::protobuf::MessageLite& record);

    template <class T>
    static std::optional<T> Deserialize(std::span<const uint8_t> bytes) {
        T record;
        if (!Parse(record, bytes)) return std::nullopt;
        return record;
    }

    // A record of `type` from bytes[index, index + length).
    static std::unique_ptr<google::protobuf::Message> Deserialize(const google::protobuf::Descriptor* type,
                                                                  std::span<const uint8_t> bytes,
                                                                  size_t index, size_t length);

    // Decodes into `record`; false (logged) when the bytes are not a valid record of its type.
    static bool Parse(google::protobuf::MessageLite& record, std::span<const uint8_t> bytes);
};

}  // namespace Kestrel
