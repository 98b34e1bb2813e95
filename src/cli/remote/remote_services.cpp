#include "cli/remote/remote_services.h"

#include <dlfcn.h>

#include <string>
#include <system_error>

namespace lumarest {
namespace {

constexpr const char* kModuleFile = "lumarest-cli-remote.so";

// Beside the program first: a build tree keeps its module there, and must not
// pick up an installed one from another build.
std::filesystem::path findModule() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw RemoteModuleUnavailable("No se encontró la ruta de lumarest-cli para cargar " +
                                             std::string(kModuleFile) + " (" + error.message() + ")");
    const auto folder = program.parent_path();
    const auto installed = folder / LUMAREST_REMOTE_MODULE_DIR / kModuleFile;
    for (const auto& candidate : {folder / kModuleFile, installed})
        if (std::filesystem::exists(candidate, error)) return candidate;
    throw RemoteModuleUnavailable("Falta " + installed.lexically_normal().string() +
                                  ", que lumarest-cli necesita para la red y el almacén de claves; reinstala Lumarest");
}

const RemoteServices& load() {
    const auto module = findModule();
    const auto failed = [&](const char* reason) {
        return RemoteModuleUnavailable("No se pudo cargar " + module.string() +
                                       ", que lumarest-cli necesita para la red y el almacén de claves (" +
                                       (reason ? reason : "motivo desconocido") + "); reinstala Lumarest");
    };
    // Never closed: what the module makes (secret stores, HTTP clients) lives until exit.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw failed(dlerror());
    const auto entry = reinterpret_cast<RemoteServicesEntry>(dlsym(handle, kRemoteServicesEntry));
    if (!entry) throw failed(dlerror());
    return *entry();
}

}  // namespace

const RemoteServices& remoteServices() {
    static const RemoteServices& services = load();
    return services;
}

}  // namespace lumarest
