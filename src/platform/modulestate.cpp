#include "platform/modulestate.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace pf {

namespace {
std::vector<ModuleStateEntry>& registry()
{
    static std::vector<ModuleStateEntry> r;
    return r;
}
} // namespace

const std::vector<ModuleStateEntry>& moduleStates() { return registry(); }

void registerModuleState(ModuleStateEntry entry) { registry().push_back(std::move(entry)); }

void resetModuleStates()
{
    for (auto& e : registry()) e.reset();
}

void resetStudyStates()
{
    for (auto& e : registry())
        if (e.scope == StateScope::Study) e.reset();
}

namespace statecheck {

std::string typeName(const std::type_info& t)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}

void* offStartPointer()
{
    alignas(std::max_align_t) static char somewhere[64];
    return somewhere;
}

} // namespace statecheck

} // namespace pf
