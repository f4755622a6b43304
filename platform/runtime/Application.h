#pragma once
// Facts about the running application: where its data lives, whether it is playing.
#include <string>

namespace Platform {

class Application {
public:
    // The user data folder (XDG data home by default; --data-dir replaces it).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static bool isPlaying();
    static bool isMobilePlatform() { return false; }
    // Running in a web page, on whatever device the page is open.
    static bool isBrowser();
    static bool isEditor() { return false; }
    static const std::string& identifier();
    // The version name; a debug build's contains "debug".
    static const std::string& version();
    static void Quit();
    // Hands `url` to the system's browser or mail program; false, with the reason in `error`,
    // when the system cannot open it.
    static bool OpenURL(const std::string& url, std::string* error = nullptr);
};

}  // namespace Platform
