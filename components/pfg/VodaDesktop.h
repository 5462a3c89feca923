#pragma once

#include "platform/zaza-desktop/include/ZazaDesktopSdk.h"

#include <QtCore/QLibrary>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <type_traits>
#include <utility>

// The binding of the Zaza Desktop libraries: found in the Zaza desktop folder, loaded by
// name and bound function by function the first time any of them is needed, once per
// process. Nothing of it throws: a library or function that is missing answers
// kVodaNotBound instead of being called.
namespace orv::voda {

enum class Library { UserData, SyncMgr, CondMgr, HsLog, Install, HsApi };

// The result of a call that could not be made (0 for the functions that answer a count).
constexpr int32_t kVodaNotBound = -1;

// Binds every library (once); false when the binding failed. The messages say why, in
// the words the user is shown.
bool BindVodaLibraries();
QStringList VodaBindingMessages();
// Frees the libraries and forgets the folder, as unloading the conduit does.
void UnbindVodaLibraries();

QFunctionPointer VodaFunction(Library library, const char *name);

template <typename F>
struct BoundFunction {
    QFunctionPointer fn;

    template <typename... A>
    auto operator()(A &&...args) const
    {
        using R = std::invoke_result_t<F *, A...>;
        if (!fn) // a count (unsigned) reads as none
            return std::is_signed_v<R> ? R(kVodaNotBound) : R(0);
        return reinterpret_cast<F *>(fn)(std::forward<A>(args)...);
    }
};

} // namespace orv::voda

// The Zaza desktop folder, ending with "/"; empty when it cannot be found.
QString GetVodaDesktopFolder();

// Calls a bound function by its library name: VODA_CALL(SyncMgr, SyncOpenDB)(...).
#define VODA_CALL(lib, fn) \
    (orv::voda::BoundFunction<decltype(::fn)>{orv::voda::VodaFunction(orv::voda::Library::lib, #fn)})
