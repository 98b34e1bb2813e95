#pragma once

#include <filesystem>
#include <string>

namespace lumarest {

// Where Google's OAuth and Drive services are, and the application's Google
// OAuth client registration (a desktop client). None of it is built in: it
// comes from the environment or a file, so self-hosters and tests can point
// it elsewhere.
struct GoogleCloudConfig {
    std::string clientId;      // empty: not configured, signing in is refused
    std::string clientSecret;  // optional
    std::string authorizationEndpoint = "https://accounts.google.com/o/oauth2/v2/auth";
    std::string tokenEndpoint = "https://oauth2.googleapis.com/token";
    // Drive v3 lives under <driveBaseUrl>/drive/v3 and uploads under <driveBaseUrl>/upload/drive/v3.
    std::string driveBaseUrl = "https://www.googleapis.com";

    // The file `google-cloud.json` of the data directory when it exists
    // (members client_id, client_secret, authorization_endpoint,
    // token_endpoint, drive_base_url), then the environment variables
    // LUMAREST_GOOGLE_CLIENT_ID, LUMAREST_GOOGLE_CLIENT_SECRET,
    // LUMAREST_GOOGLE_AUTH_URL, LUMAREST_GOOGLE_TOKEN_URL and
    // LUMAREST_GOOGLE_DRIVE_URL over it. Throws std::runtime_error (Spanish)
    // when the file exists but cannot be read as such an object.
    static GoogleCloudConfig load(const std::filesystem::path& dataDirectory);
};

}  // namespace lumarest
