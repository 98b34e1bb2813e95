#include "cli/remote/remote_services.h"

#include <dlfcn.h>

#include <string>
#include <system_error>

namespace lumarest {
namespace {

constexpr const char* kModuleFile = "lumarest-cli-remote.so";

RemoteModuleUnavailable unavailable(const std::filesystem::path& module, const std::string& reason) {
    return RemoteModuleUnavailable("No se pudo cargar " + module.lexically_normal().string() +
                                   ", que lumarest-cli necesita para la red y el almacén de claves (" + reason +
                                   "); reinstala Lumarest");
}

// Beside the program first: a build tree keeps its module there, and must not
// pick up an installed one from another build.
std::filesystem::path findModule() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw unavailable(kModuleFile, "no se sabe dónde está el programa: " + error.message());
    const auto folder = program.parent_path();
    const auto installed = folder / LUMAREST_REMOTE_MODULE_DIR / kModuleFile;
    for (const auto& candidate : {folder / kModuleFile, installed})
        if (std::filesystem::exists(candidate, error)) return candidate;
    throw unavailable(installed, "no existe");
}

const RemoteServices& load() {
    const auto module = findModule();
    const auto loaderError = [] {
        const char* reason = dlerror();
        return std::string(reason ? reason : "motivo desconocido");
    };
    // Never closed: what the module makes (secret stores, cloud storage) lives until exit.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw unavailable(module, loaderError());
    const auto entry = reinterpret_cast<RemoteServicesEntry>(dlsym(handle, kRemoteServicesEntry));
    if (!entry) throw unavailable(module, loaderError());
    return *entry();
}

}  // namespace

const RemoteServices& remoteServices() {
    static const RemoteServices& services = load();
    return services;
}

}  // namespace lumarest
