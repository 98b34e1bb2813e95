/*
 * Builds the Google settings in layers: the struct's defaults, then the JSON file of the data
 * directory, then the environment. Both later layers walk the one table kSettings, so a setting
 * added there is read from either.
 */
#include "data/cloud/google_cloud_config.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/bounded_json.h"

namespace lumarest {

namespace {

constexpr const char* kFileName = "google-cloud.json";

struct Setting {
    const char* member;
    const char* environmentVariable;
    std::string GoogleCloudConfig::*field;
};

constexpr Setting kSettings[] = {
    {"client_id", "LUMAREST_GOOGLE_CLIENT_ID", &GoogleCloudConfig::clientId},
    {"client_secret", "LUMAREST_GOOGLE_CLIENT_SECRET", &GoogleCloudConfig::clientSecret},
    {"authorization_endpoint", "LUMAREST_GOOGLE_AUTH_URL", &GoogleCloudConfig::authorizationEndpoint},
    {"token_endpoint", "LUMAREST_GOOGLE_TOKEN_URL", &GoogleCloudConfig::tokenEndpoint},
    {"drive_base_url", "LUMAREST_GOOGLE_DRIVE_URL", &GoogleCloudConfig::driveBaseUrl},
};

[[noreturn]] void refuseFile(const std::filesystem::path& file, const std::string& why) {
    throw std::runtime_error("No se pudo leer la configuración de Google en " + file.string() + ": " + why);
}

// A handful of short texts: anything much longer is not this file.
constexpr JsonBounds kFileBounds{64 * 1024, 64};

void readFile(const std::filesystem::path& file, GoogleCloudConfig& config) {
    std::ifstream in(file, std::ios::binary);
    if (!in) refuseFile(file, "no se pudo abrir el archivo.");
    // Room for one byte beyond the bound lets readBoundedJson see that a longer file is too long,
    // instead of getting a text cut to a length that passes. The resize below drops the unused
    // zeros of a shorter file.
    std::string text(kFileBounds.maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    nlohmann::json json;
    try {
        json = readBoundedJson<nlohmann::json>(text, kFileBounds);
    } catch (const JsonBoundsExceeded& e) {
        refuseFile(file, e.what());
    }
    if (!json.is_object()) refuseFile(file, "no es un objeto JSON.");
    for (const auto& setting : kSettings) {
        const auto member = json.find(setting.member);
        // A missing member keeps its default, while one of the wrong type refuses the whole file.
        if (member == json.end()) continue;
        if (!member->is_string()) refuseFile(file, std::string("«") + setting.member + "» debe ser un texto.");
        config.*setting.field = member->get<std::string>();
    }
}

}  // namespace

GoogleCloudConfig GoogleCloudConfig::load(const std::filesystem::path& dataDirectory) {
    GoogleCloudConfig config;
    const auto file = dataDirectory / kFileName;
    std::error_code error;
    if (std::filesystem::exists(file, error)) readFile(file, config);
    for (const auto& setting : kSettings) {
        const char* value = std::getenv(setting.environmentVariable);
        // A variable set to an empty text counts as unset, so it cannot blank out a value from the
        // file.
        if (value && *value) config.*setting.field = value;
    }
    return config;
}

}  // namespace lumarest
