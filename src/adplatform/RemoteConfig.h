#pragma once

#include <string>

namespace Kestrel {

// The remote ad configuration. Its document, block choice and look-ups come with the ad strategy;
// the adapters already need the build setting naming the file server.
class RemoteConfig {
public:
    // The root of the static file server holding the configuration files, ending in "/".
    static inline std::string ConfigUrl = "http://127.0.0.1:8080/";
};

}  // namespace Kestrel
