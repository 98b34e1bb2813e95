// Google Drive's answers to the storage's requests, whatever they hold: a
// listing page (followed while it names a next page), an upload chunk's
// acknowledgement, a byte range. Each is read or refused with DriveApiError;
// nothing crashes, loops or reads past what was asked.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "data/cloud/drive_files_api.h"
#include "fuzz_input.h"

namespace {

// Answers every request with the same headers and body, and the same status
// but for a POST (an upload session's start), which succeeds.
class CannedDrive : public lumarest::HttpClient {
public:
    CannedDrive(int status, lumarest::HttpHeaders headers, std::string_view body)
        : status_(status), headers_(std::move(headers)), body_(body) {}
    lumarest::HttpResponseHead send(const lumarest::HttpRequest& request, const lumarest::HttpLimits&,
                                    const lumarest::HttpStreamHandlers& handlers) override {
        if (++requests_ > 100000) std::abort();  // a listing that never ends
        lumarest::HttpResponseHead head{request.method == "POST" ? 200 : status_, headers_};
        if (handlers.onHead && !handlers.onHead(head)) return head;
        if (handlers.onBody && !body_.empty()) handlers.onBody(body_);
        return head;
    }

private:
    int status_;
    lumarest::HttpHeaders headers_;
    std::string_view body_;
    int requests_ = 0;
};

// A small file to upload, made once.
const std::filesystem::path& uploadSource() {
    static const std::filesystem::path file = [] {
        auto path = std::filesystem::temp_directory_path() / ("drive-answers-fuzz-" + std::to_string(::getpid()));
        std::ofstream(path, std::ios::binary) << std::string(300000, 'x');
        return path;
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view body = bodyOf(data, size);
    const std::uint8_t operation = data[0] % 3;
    try {
        if (operation == 0) {
            CannedDrive drive(200, {}, body);
            lumarest::DriveFilesApi api(drive, "https://drive.test", "token", {});
            api.forEachFile(std::nullopt, "id,name,size,appProperties", std::nullopt, 1000,
                            [](const nlohmann::json&) { return true; });
        } else if (operation == 1) {
            // Every chunk acknowledged with 308 and the fuzzed Range.
            CannedDrive drive(308, {{"location", "https://drive.test/upload?id=1"}, {"range", std::string(body)}}, {});
            lumarest::DriveFilesApi api(drive, "https://drive.test", "token",
                                        {.uploadChunkBytes = lumarest::DriveLimits::kUploadChunkUnit});
            api.create("a.encjson", {}, uploadSource());
        } else {
            CannedDrive drive(206, {}, body);
            lumarest::DriveFilesApi api(drive, "https://drive.test", "token", {});
            if (api.downloadRange("id", 0, 511).size() > 512) std::abort();
        }
    } catch (const lumarest::DriveApiError&) {
    }
    return 0;
}
