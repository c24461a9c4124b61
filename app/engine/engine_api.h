#ifndef NORVEX_ENGINE_API_H_
#define NORVEX_ENGINE_API_H_

// The one C interface between a host executable and the UI engine that runs the application
// module. A host describes the engine project, creates a view controller of a size (which runs the
// engine), puts the controller's native view into its window, offers its top-level window messages
// to the engine first, and answers method channels through the messenger. Texts are UTF-8.
// Messages on the messenger are encoded with the standard method codec (method_codec.h).
//
// Everything here is called on the host's UI thread only.

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(NORVEX_ENGINE_BUILDING)
#define NORVEX_ENGINE_EXPORT __declspec(dllexport)
#else
#define NORVEX_ENGINE_EXPORT __declspec(dllimport)
#endif
#else
#define NORVEX_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct NorvexEngineState* NorvexEngineRef;
typedef struct NorvexViewControllerState* NorvexViewControllerRef;
typedef struct NorvexViewState* NorvexViewRef;
typedef struct NorvexMessengerState* NorvexMessengerRef;
typedef struct NorvexPluginRegistrarState* NorvexPluginRegistrarRef;
typedef struct NorvexResponseHandleState* NorvexResponseHandleRef;

// The engine project. Relative paths are resolved against the executable's folder.
typedef struct {
    const char* assets_path;       // the engine's asset folder, e.g. "data/norvex_assets"
    const char* icu_data_path;     // text-shaping data, e.g. "data/icudtl.dat"
    const char* module_path;       // the application module, e.g. "data/app.so"
    const char* entry_point;       // NULL or empty: the module's default entry point
    int entry_argument_count;      // the entry point's arguments (UTF-8)
    const char** entry_arguments;  //
    int64_t options[5];            // engine options; 0 is the engine's default for each
} NorvexEngineProperties;

// Creates an engine that is not yet running; NULL on failure. The properties are copied.
NORVEX_ENGINE_EXPORT NorvexEngineRef NorvexEngineCreate(const NorvexEngineProperties* properties);
// Destroys an engine that no view controller owns.
NORVEX_ENGINE_EXPORT bool NorvexEngineDestroy(NorvexEngineRef engine);
// The engine reloads the system's fonts (the font list of the system changed).
NORVEX_ENGINE_EXPORT void NorvexEngineReloadSystemFonts(NorvexEngineRef engine);
NORVEX_ENGINE_EXPORT NorvexMessengerRef NorvexEngineGetMessenger(NorvexEngineRef engine);
// The registrar a plugin library registers its channels with, under the plugin's own name.
NORVEX_ENGINE_EXPORT NorvexPluginRegistrarRef NorvexEngineGetPluginRegistrar(NorvexEngineRef engine,
                                                                             const char* plugin_name);
NORVEX_ENGINE_EXPORT NorvexMessengerRef NorvexPluginRegistrarGetMessenger(NorvexPluginRegistrarRef registrar);

// Creates a view controller of the given size in physical pixels; it takes the engine over and
// runs it (the application's entry point is called). NULL when the engine cannot run; the engine
// is destroyed then and the reason goes to the error stream.
NORVEX_ENGINE_EXPORT NorvexViewControllerRef NorvexViewControllerCreate(int width, int height, NorvexEngineRef engine);
// Shuts the engine down and destroys the view.
NORVEX_ENGINE_EXPORT void NorvexViewControllerDestroy(NorvexViewControllerRef controller);
NORVEX_ENGINE_EXPORT NorvexEngineRef NorvexViewControllerGetEngine(NorvexViewControllerRef controller);
NORVEX_ENGINE_EXPORT NorvexViewRef NorvexViewControllerGetView(NorvexViewControllerRef controller);
NORVEX_ENGINE_EXPORT void NorvexViewControllerForceRedraw(NorvexViewControllerRef controller);
// Offers a message of the host's top-level window to the engine (and its plugins) first. True
// when handled; then *result holds the message result.
NORVEX_ENGINE_EXPORT bool NorvexViewControllerHandleTopLevelWindowMessage(NorvexViewControllerRef controller,
                                                                          void* window, uint32_t message,
                                                                          uintptr_t wparam, intptr_t lparam,
                                                                          intptr_t* result);

// The view's native window (a window handle on Windows, the window id elsewhere).
NORVEX_ENGINE_EXPORT uintptr_t NorvexViewGetNativeWindow(NorvexViewRef view);
// The toolkit's own widget object of the view, for hosts written with the same toolkit; NULL
// where there is none.
NORVEX_ENGINE_EXPORT void* NorvexViewGetToolkitWidget(NorvexViewRef view);

// The DPI of a monitor (a monitor handle on Windows; NULL for the primary screen). 96 is 100 %.
NORVEX_ENGINE_EXPORT uint32_t NorvexGetDpiForMonitor(void* monitor);
// Resynchronises the engine's output streams with the process's standard streams (after the host
// reopened them on a new console).
NORVEX_ENGINE_EXPORT void NorvexResyncOutputStreams(void);

// A message that arrived on a channel. `response_handle` must be answered exactly once.
typedef struct {
    const char* channel;
    const uint8_t* message;
    size_t message_size;
    NorvexResponseHandleRef response_handle;
} NorvexMessage;

typedef void (*NorvexMessageCallback)(NorvexMessengerRef messenger, const NorvexMessage* message, void* user_data);

// Installs the callback of a channel, replacing an earlier one; a NULL callback removes it.
NORVEX_ENGINE_EXPORT void NorvexMessengerSetCallback(NorvexMessengerRef messenger, const char* channel,
                                                     NorvexMessageCallback callback, void* user_data);
// Answers a message. An empty answer (size 0) means "not implemented".
NORVEX_ENGINE_EXPORT void NorvexMessengerSendResponse(NorvexMessengerRef messenger,
                                                      NorvexResponseHandleRef response_handle, const uint8_t* data,
                                                      size_t data_size);

#ifdef __cplusplus
}
#endif

#endif  // NORVEX_ENGINE_API_H_
