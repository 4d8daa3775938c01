/*
 * Turns host calls into events and records what the app asks for. State changes before listeners
 * or handlers run, so they already see the new value.
 */
#include "runtime/platform/Application.h"

namespace brisalm {

void Application::activate() {
    m_active = true;
    Event event(EventType::Activate);
    dispatch(event);
}

void Application::deactivate() {
    m_active = false;
    Event event(EventType::Deactivate);
    dispatch(event);
}

void Application::keyDown(Key key, char32_t character) {
    KeyEvent event(key, character);
    // dispatch returns false when a listener prevented the default, which keeps the back key from
    // exiting.
    if (dispatch(event) && key == Key::Back) {
        exit();
    }
}

void Application::setIdleMode(IdleMode mode) {
    m_idleMode = mode;
    if (mode == IdleMode::KeepAwake) {
        ++m_keepAwakeRequests;
    }
}

void Application::exit() {
    if (m_exited) {
        return;
    }
    // Set before the handler runs, so an exit called from inside it returns at once.
    m_exited = true;
    if (m_onExit) {
        m_onExit();
    }
}

void Application::requestStoragePermission(const std::string& file) {
    ++m_permissionRequestCount;
    m_lastPermissionRequest = file;
}

} // namespace brisalm
