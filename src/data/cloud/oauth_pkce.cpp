/*
 * Makes the random and hashed strings of a PKCE sign-in; the challenge hashes the verifier's 86
 * Base64 characters, not the 64 bytes behind them.
 */
#include "data/cloud/oauth_pkce.h"

#include "data/backup/backup_crypto.h"

namespace lumarest::oauth_pkce {

std::string generateCodeVerifier() { return backup_crypto::base64UrlEncodeUnpadded(backup_crypto::randomBytes(64)); }

std::string codeChallengeFor(const std::string& verifier) {
    return backup_crypto::base64UrlEncodeUnpadded(backup_crypto::sha256(verifier));
}

std::string generateState() { return backup_crypto::base64UrlEncodeUnpadded(backup_crypto::randomBytes(32)); }

}  // namespace lumarest::oauth_pkce
