#pragma once

#include <string>

namespace lumarest::oauth_pkce {

// 64 bytes from the secure random source, in unpadded URL-safe Base64: 86 characters.
std::string generateCodeVerifier();
// The S256 challenge of `verifier`: SHA-256 of its characters in unpadded URL-safe Base64, 43 characters.
std::string codeChallengeFor(const std::string& verifier);
// An unguessable value for the authorisation request's `state`, URL-safe.
std::string generateState();

}  // namespace lumarest::oauth_pkce
