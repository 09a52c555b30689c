#pragma once
// The real program seen from outside, as the user sees it: an X server of our
// own (Xvfb), the windows it maps and unmaps, what it paints (the DAMAGE
// extension), and input through the server (the XTEST extension), as if typed
// and clicked.
#include <QImage>
#include <QRect>
#include <QString>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench::x {

using Clock = std::chrono::steady_clock;

inline double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// An Xvfb on a display number it picks itself; stopped with the object.
class Server {
public:
    explicit Server(const char* screen = "1600x1000x24") : screen_(screen) { start(); }
    ~Server() { stop(); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    const std::string& display() const { return display_; }

    // Starts it again when it cannot be reached (something else on the
    // machine may end it, or take its socket away).
    void ensureRunning()
    {
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            xcb_connection_t* probe = xcb_connect(display_.c_str(), nullptr);
            const bool reached = !xcb_connection_has_error(probe);
            xcb_disconnect(probe);
            if (reached)
                return;
            stop();
        }
        start();
    }

private:
    void stop()
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    void start()
    {
        const char* screen = screen_;
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            throw std::runtime_error("pipe failed");
        const std::string fd = std::to_string(pipeFds[1]);
        const std::string size = screen;
        // A display number of its own, away from the low ones other programs
        // take: no lock file here, and no server answering on it (servers of
        // other folders of /tmp may hold the number's socket all the same).
        int number = 300 + int(getpid() % 300);
        const auto taken = [](int n) {
            if (access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0)
                return true;
            xcb_connection_t* probe = xcb_connect((":" + std::to_string(n)).c_str(), nullptr);
            const bool answered = !xcb_connection_has_error(probe);
            xcb_disconnect(probe);
            return answered;
        };
        while (taken(number))
            ++number;
        std::vector<std::string> args{"Xvfb", ":" + std::to_string(number), "-displayfd", fd, "-screen", "0", size,
                                      "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (failed != 0) {
            close(pipeFds[0]);
            throw std::runtime_error("Xvfb could not be started (is it installed?)");
        }
        char told[32] = {};
        pollfd ready{pipeFds[0], POLLIN, 0};
        ssize_t got = 0;
        if (poll(&ready, 1, 10000) > 0)
            got = read(pipeFds[0], told, sizeof told - 1);
        close(pipeFds[0]);
        if (got <= 0)
            throw std::runtime_error("Xvfb did not start");
        display_ = ":" + std::to_string(std::atoi(told));
    }

    const char* screen_;
    pid_t pid_ = -1;
    std::string display_;
};

// What the server tells about the program's top-level windows.
struct Event {
    enum Kind { Mapped, Unmapped, Painted } kind;
    xcb_window_t window = 0;
    QRect area; // Painted: the part painted, in the window's coordinates
    Clock::time_point at;
};

class Watch {
public:
    explicit Watch(const std::string& display)
    {
        int screenNumber = 0;
        connection_ = xcb_connect(display.c_str(), &screenNumber);
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("cannot reach the X server " + display);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        root_ = screens.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);

        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            throw std::runtime_error("the X server has no DAMAGE extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
        if (!test || !test->present)
            throw std::runtime_error("the X server has no XTEST extension");
        for (const char* name : {"_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_SPLASH", "_NET_WM_NAME", "UTF8_STRING",
                                 "WM_PROTOCOLS", "WM_DELETE_WINDOW"})
            atoms_[name] = atom(name);
        xcb_flush(connection_);
    }
    ~Watch() { xcb_disconnect(connection_); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // The next event, or nothing once the deadline has passed.
    std::optional<Event> next(Clock::time_point deadline)
    {
        for (;;) {
            while (xcb_generic_event_t* raw = xcb_poll_for_event(connection_)) {
                const Clock::time_point at = Clock::now();
                std::optional<Event> event = translate(raw, at);
                free(raw);
                if (event)
                    return event;
            }
            if (xcb_connection_has_error(connection_))
                throw std::runtime_error("the X connection broke");
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return std::nullopt;
            pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&ready, 1, int(std::min<long long>(left, 1000)));
        }
    }

    // The painting of a window is reported from now on.
    void watchPainting(xcb_window_t window)
    {
        const xcb_damage_damage_t damage = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
    }

    std::string title(xcb_window_t window)
    {
        std::string name = property(window, atoms_["_NET_WM_NAME"], atoms_["UTF8_STRING"]);
        return name.empty() ? property(window, xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)) : name;
    }

    bool isSplash(xcb_window_t window)
    {
        const std::string types = property(window, atoms_["_NET_WM_WINDOW_TYPE"], XCB_ATOM_ATOM);
        const xcb_atom_t splash = atoms_["_NET_WM_WINDOW_TYPE_SPLASH"];
        for (size_t i = 0; i + sizeof(xcb_atom_t) <= types.size(); i += sizeof(xcb_atom_t))
            if (std::memcmp(types.data() + i, &splash, sizeof splash) == 0)
                return true;
        return false;
    }

    // The window's place on the screen.
    QRect geometry(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
        QRect rect;
        if (size && place)
            rect = QRect(place->dst_x, place->dst_y, size->width, size->height);
        free(size);
        free(place);
        return rect;
    }

    // A click of the left button at a point of the screen.
    void click(QPoint at)
    {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, int16_t(at.x()), int16_t(at.y()), 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_flush(connection_);
    }

    // A key pressed and released, by its keysym ('a', 0xff08 for backspace).
    void key(uint32_t keysym)
    {
        const xcb_keycode_t code = keycodeOf(keysym);
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_flush(connection_);
    }

    // The close box: the window is asked to close, as a window manager asks it.
    void askToClose(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atoms_["WM_PROTOCOLS"];
        message.data.data32[0] = atoms_["WM_DELETE_WINDOW"];
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    // What the window shows now.
    QImage picture(xcb_window_t window)
    {
        const QRect area = geometry(window);
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, uint16_t(area.width()),
                          uint16_t(area.height()), ~0u),
            nullptr);
        QImage result;
        if (image && image->depth == 24)
            result = QImage(xcb_get_image_data(image), area.width(), area.height(), QImage::Format_RGB32).copy();
        free(image);
        return result;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return value;
    }

    std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, name, type, 0, 1024), nullptr);
        std::string value;
        if (reply)
            value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         size_t(xcb_get_property_value_length(reply)));
        free(reply);
        return value;
    }

    xcb_keycode_t keycodeOf(uint32_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, uint8_t(count)), nullptr);
        xcb_keycode_t found = 0;
        if (mapping) {
            const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
            const int perCode = mapping->keysyms_per_keycode;
            for (int code = 0; code < count && !found; ++code)
                for (int i = 0; i < perCode && !found; ++i)
                    if (symbols[code * perCode + i] == keysym)
                        found = xcb_keycode_t(setup->min_keycode + code);
            free(mapping);
        }
        if (!found)
            throw std::runtime_error("no key for keysym " + std::to_string(keysym));
        return found;
    }

    std::optional<Event> translate(const xcb_generic_event_t* raw, Clock::time_point at)
    {
        const uint8_t type = raw->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from its creation: its first paint cannot slip by.
            watchPainting(reinterpret_cast<const xcb_create_notify_event_t*>(raw)->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(raw);
            if (map->event == root_ && !map->override_redirect)
                return Event{Event::Mapped, map->window, {}, at};
        } else if (type == XCB_UNMAP_NOTIFY) {
            const auto* unmap = reinterpret_cast<const xcb_unmap_notify_event_t*>(raw);
            if (unmap->event == root_)
                return Event{Event::Unmapped, unmap->window, {}, at};
        } else if (type == damageEvent_) {
            const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(raw);
            return Event{Event::Painted, damage->drawable,
                         QRect(damage->area.x, damage->area.y, damage->area.width, damage->area.height), at};
        }
        return std::nullopt;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    uint8_t damageEvent_ = 0;
    std::map<std::string, xcb_atom_t> atoms_;
};

// The real executable started as the user starts it: in its own folder, on
// our display, with a runtime folder of its own (so that its single-instance
// guard meets no other copy on this machine).
class Program {
public:
    Program(const QString& appDir, const std::string& display, const std::string& runtimeDir)
    {
        const std::string executable = (appDir + QStringLiteral("/Strimola")).toStdString();
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0
                || entry.rfind("XDG_RUNTIME_DIR=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0)
                continue;
            env.push_back(entry);
        }
        env.push_back("DISPLAY=" + display);
        env.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
        std::vector<char*> envp;
        for (std::string& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string name = "Strimola";
        char* argv[] = {name.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The working folder is the application folder, as a shortcut sets it.
        const std::string folder = appDir.toStdString();
        if (chdirTo(folder) != 0)
            throw std::runtime_error("no folder " + folder);
        started_ = Clock::now();
        const int failed = posix_spawn(&pid_, executable.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        chdirTo(home_);
        if (failed != 0)
            throw std::runtime_error("cannot start " + executable);
    }
    ~Program()
    {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }

    // The peak resident size so far, in bytes (VmHWM).
    long long peakResident() const
    {
        const std::string path = "/proc/" + std::to_string(pid_) + "/status";
        FILE* status = std::fopen(path.c_str(), "r");
        long long kb = 0;
        if (status) {
            char line[256];
            while (std::fgets(line, sizeof line, status))
                if (std::sscanf(line, "VmHWM: %lld kB", &kb) == 1)
                    break;
            std::fclose(status);
        }
        return kb * 1024;
    }

    // Waits for the end; the time it ended and its peak resident size, in
    // bytes, as last read before the end (the peak only grows, and the
    // system's own count after the end would include this process's, which
    // the program's start shared before its exec). Nothing when it did not
    // end in time.
    std::optional<std::pair<Clock::time_point, long long>> waitForEnd(int timeoutMs)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        long long peak = 0;
        for (;;) {
            peak = std::max(peak, peakResident());
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return std::make_pair(Clock::now(), peak);
            }
            if (Clock::now() > deadline)
                return std::nullopt;
            usleep(200);
        }
    }

private:
    int chdirTo(const std::string& folder)
    {
        if (home_.empty()) {
            char here[4096];
            if (getcwd(here, sizeof here))
                home_ = here;
        }
        return chdir(folder.c_str());
    }

    pid_t pid_ = -1;
    bool ended_ = false;
    Clock::time_point started_;
    std::string home_;
};

} // namespace bench::x
