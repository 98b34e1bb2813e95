#pragma once

#include <functional>
#include <string>

namespace lumarest {

// Opens a URL for the user; false when it could not be handed to a browser.
using BrowserOpener = std::function<bool(const std::string& url)>;

// The platform's default handler (xdg-open on Linux, open on macOS), started
// without a shell so the URL is one argument whatever it holds, and with this
// program's environment less the secrets it may hold (LUMAREST_BACKUP_PASSWORD,
// LUMAREST_GOOGLE_CLIENT_SECRET and every *_API_KEY).
bool openInSystemBrowser(const std::string& url);

}  // namespace lumarest
