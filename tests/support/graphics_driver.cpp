#include "support/graphics_driver.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <link.h>

namespace {

bool keepsShaderCache = false;

}  // namespace

void ChooseGraphicsDriver() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    // Every run starts from nothing: the driver's shader cache on disk carries state from run to run, and once it
    // holds entries the leak checker crashes at exit walking the threads' dynamic storage.
    if (std::exchange(keepsShaderCache, false)) {
        unsetenv("MESA_SHADER_CACHE_DISABLE");
    } else {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    }
#ifdef __SANITIZE_THREAD__
    // The sanitizer cannot see how the rasteriser's own threads synchronise.
    setenv("LP_NUM_THREADS", "0", 1);
#endif
}

void KeepDriverShaderCache(const std::string& folder) {
#ifndef __SANITIZE_ADDRESS__
    keepsShaderCache = true;
    setenv("MESA_SHADER_CACHE_DIR", folder.c_str(), 1);
#else
    (void)folder;
#endif
}

void KeepGraphicsDriverLoaded() {
    // Its libraries differ from machine to machine, so all that are loaded stay.
    using Names = std::vector<std::string>;
    Names libraries;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* names) {
            static_cast<Names*>(names)->emplace_back(library->dlpi_name);
            return 0;
        },
        &libraries);
    for (const std::string& name : libraries) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
