#include "frame.hpp"

#include <cstdlib>
#include <cstring>
#include <new>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace tarvoxel::ffi {

namespace {

constexpr char kEmpty[] = "";

// A malloc'd copy of bytes with each NUL replaced by a space, plus the terminator.
char* copy_without_nuls(std::string_view bytes) {
  char* block = static_cast<char*>(std::malloc(bytes.size() + 1));
  if (block == nullptr) throw std::bad_alloc();
  if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (block[i] == '\0') block[i] = ' ';
  }
  block[bytes.size()] = '\0';
  return block;
}

#if defined(_WIN32)

// Windows: a TLS index, and a TLS callback that releases the text when a thread detaches.
// The slot holds null (empty text), a malloc'd text, or kReleased once the thread has
// detached, so late calls from other detach code never allocate a new slot.
const char kReleased[] = "";
DWORD g_slot_index = TLS_OUT_OF_INDEXES;  // written once, at process attach

void release_current_slot() {
  if (g_slot_index == TLS_OUT_OF_INDEXES) return;
  void* text = TlsGetValue(g_slot_index);
  if (text != kReleased) std::free(text);
  TlsSetValue(g_slot_index, const_cast<char*>(kReleased));
}

void NTAPI on_tls_event(PVOID, DWORD reason, PVOID reserved) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      g_slot_index = TlsAlloc();
      break;
    case DLL_THREAD_DETACH:
      release_current_slot();
      break;
    case DLL_PROCESS_DETACH:
      release_current_slot();
      // Unloaded by FreeLibrary (not process exit): give the index back, so repeated
      // load and unload cannot run out of TLS indexes.
      if (reserved == nullptr && g_slot_index != TLS_OUT_OF_INDEXES) {
        TlsFree(g_slot_index);
        g_slot_index = TLS_OUT_OF_INDEXES;
      }
      break;
    default:
      break;
  }
}

// Returns the slot's current text (null for "") through text; false when no slot can be
// used on this thread (released, or no TLS index).
bool current_slot(char*& text) {
  if (g_slot_index == TLS_OUT_OF_INDEXES) return false;
  void* value = TlsGetValue(g_slot_index);
  if (value == kReleased) return false;
  text = static_cast<char*>(value);
  return true;
}

void store_slot(char* text) { TlsSetValue(g_slot_index, text); }

#else

// Linux: plain thread-local storage for the text, and a thread_local guard object whose
// destructor the C library runs at thread exit (registered when the guard is first
// constructed, i.e. when the slot is created). The state and text are trivially
// destructible, so they stay readable until the thread is gone.
enum class SlotState : unsigned char { Absent, Live, Released };

struct Slot {
  char* text;
  SlotState state;
};

thread_local constinit Slot t_slot{nullptr, SlotState::Absent};

struct SlotRelease {
  SlotRelease() = default;
  SlotRelease(const SlotRelease&) = delete;
  SlotRelease& operator=(const SlotRelease&) = delete;
  ~SlotRelease() {
    std::free(t_slot.text);
    t_slot.text = nullptr;
    t_slot.state = SlotState::Released;
  }
};

bool current_slot(char*& text) {
  if (t_slot.state == SlotState::Absent) {
    thread_local SlotRelease release;  // registers the thread-exit release
    (void)release;
    t_slot.state = SlotState::Live;
  }
  if (t_slot.state != SlotState::Live) return false;
  text = t_slot.text;
  return true;
}

void store_slot(char* text) { t_slot.text = text; }

#endif

}  // namespace

#if defined(_WIN32)
}  // namespace tarvoxel::ffi

// The TLS directory's callback list; the section name orders it among the CRT's own.
extern "C" {
extern const PIMAGE_TLS_CALLBACK tarvoxel_tls_callback;
__attribute__((used, section(".CRT$XLT"))) const PIMAGE_TLS_CALLBACK tarvoxel_tls_callback =
    tarvoxel::ffi::on_tls_event;
}

namespace tarvoxel::ffi {
#endif

const char* last_error_text() noexcept {
  char* text = nullptr;
  if (!current_slot(text) || text == nullptr) return kEmpty;
  return text;
}

void set_last_error(std::string_view message) {
  char* copy = copy_without_nuls(message);
  char* previous = nullptr;
  if (!current_slot(previous)) {
    std::free(copy);
    return;
  }
  store_slot(copy);
  std::free(previous);
}

char* to_c_string(std::string&& result) {
  const std::string taken = std::move(result);
  return copy_without_nuls(taken);
}

void free_c_string(char* text) noexcept { std::free(text); }

}  // namespace tarvoxel::ffi
