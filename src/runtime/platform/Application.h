// Application: the app's link to the device: activation, device keys, keep-awake, exit, the
// storage-permission request and the system opener for links.
//
// Hosts feed it (`activate`, `deactivate`, `keyDown`); the app listens for Activate, Deactivate
// and KeyDown on it. A KeyDown whose default no listener prevented does the device's default:
// the back key ends the app. Requests the app makes (keep-awake, exit, storage permission) are
// recorded, so a host can act on them and tests can read them: as counts and the latest request,
// never as a growing list, so that a long run keeps a flat memory.
#pragma once

#include "runtime/events/EventDispatcher.h"
#include "runtime/io/DeviceFs.h"
#include "runtime/platform/SystemOpener.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace brisalm {

enum class Key { Back, Menu, Search, Character, Other };

// A device key going down. `character` holds the key's character for Key::Character.
class KeyEvent : public Event {
public:
    KeyEvent(Key key, char32_t character = 0)
        : Event(EventType::KeyDown), m_key(key), m_character(character) {}
    Key key() const { return m_key; }
    char32_t character() const { return m_character; }

private:
    Key m_key;
    char32_t m_character;
};

enum class IdleMode { Normal, KeepAwake };

class Application : public EventDispatcher {
public:
    void activate();
    void deactivate();
    // Dispatches the key; the back key, when no listener prevented its default, ends the app.
    void keyDown(Key key, char32_t character = 0);
    bool active() const { return m_active; }

    void setIdleMode(IdleMode mode);
    IdleMode idleMode() const { return m_idleMode; }
    // How often the app asked for keep-awake, counting repeats.
    int keepAwakeRequests() const { return m_keepAwakeRequests; }

    void exit();
    bool exited() const { return m_exited; }
    // Called once when the app asks to end; the window host closes its window.
    void onExit(std::function<void()> handler) { m_onExit = std::move(handler); }

    // Asks the system for access to shared storage on behalf of `file`. Grants are not reported
    // back; requests are counted and the latest file is kept.
    void requestStoragePermission(const std::string& file);
    std::size_t storagePermissionRequestCount() const { return m_permissionRequestCount; }
    const std::optional<std::string>& lastStoragePermissionRequest() const { return m_lastPermissionRequest; }

    // The app's private storage folder, as a device path ending in '/'.
    static std::string privateStorageFolder() { return std::string(io::privateStorageFolder); }

    // Where the app's links go.
    SystemOpener& opener() { return m_opener; }

private:
    SystemOpener m_opener;
    bool m_active = false;
    IdleMode m_idleMode = IdleMode::Normal;
    int m_keepAwakeRequests = 0;
    bool m_exited = false;
    std::function<void()> m_onExit;
    std::size_t m_permissionRequestCount = 0;
    std::optional<std::string> m_lastPermissionRequest;
};

} // namespace brisalm
