/*
 * Opens web addresses in the desktop's browser, but only after a strict check of scheme,
 * characters and host. The system opener passes an accepted address as a plain argument to
 * xdg-open through a replaceable launcher, and the recording opener stores it and can forward it
 * to another opener. The launcher forks twice and reports whether the program could be started,
 * not what it did afterwards.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/services/services.h"

namespace sw {

namespace {

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Letters, digits and the punctuation addresses are written with. Characters a shell or a
// launcher script could read as syntax ($ ` ; | < > \ ' " ( ) * { } and spaces) stay out even
// though no shell is involved.
bool isAddressCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    // strchr also matches the terminating zero of its list, so a zero byte has to be excluded
    // separately.
    return std::strchr("-._~:/?#[]@!&+=,%", c) != nullptr && c != '\0';
}

std::string describe(char c) {
    char text[32];
    const auto byte = static_cast<unsigned char>(c);
    // Visible ASCII is quoted as itself; anything else, including a space, is shown by value, as
    // in "byte 0x20".
    if (byte >= 0x21 && byte < 0x7f)
        std::snprintf(text, sizeof text, "'%c'", c);
    else
        std::snprintf(text, sizeof text, "byte 0x%02X", byte);
    return text;
}

// Returns false so that a check can refuse and explain in a single return statement; the reason
// may be null.
bool refuse(std::string* reason, std::string why) {
    if (reason) *reason = std::move(why);
    return false;
}

} // namespace

bool isOpenableAddress(std::string_view address, std::string* reason) {
    if (address.empty()) return refuse(reason, "the address is empty");
    const std::size_t schemeEnd = address.find("://");
    // Without "://" the scheme stays empty and is refused below, which also guarantees that
    // schemeEnd is a real position when the host is cut out.
    std::string scheme(address.substr(0, schemeEnd == std::string_view::npos ? 0 : schemeEnd));
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https")
        return refuse(reason, "only http and https addresses are opened");
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        if (!isAddressCharacter(c)) return refuse(reason, describe(c) + " is not allowed in an address");
        // The bounds come first: a '%' needs two more characters, so an address ending in "%2" is
        // refused without reading past its end.
        if (c == '%' && (i + 2 >= address.size() || !isHex(address[i + 1]) || !isHex(address[i + 2])))
            return refuse(reason, "'%' must be followed by two hex digits");
    }
    const std::string_view rest = address.substr(schemeEnd + 3);
    // The host ends at the first slash, question mark or hash, so a third slash right after "://"
    // leaves it empty.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.empty()) return refuse(reason, "the address has no host");
    return true;
}

ProcessLauncher systemProcessLauncher() {
    return [](const std::vector<std::string>& argv) {
        if (argv.empty()) return false;
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        // execvp needs a null after the last argument. The pointers borrow from argv, and the
        // array is built before the fork so that the child need not allocate.
        args.push_back(nullptr);

        // The grandchild reports a failed exec through this pipe; a successful exec closes it.
        int report[2];
        if (::pipe(report) != 0) return false;
        ::fcntl(report[0], F_SETFD, FD_CLOEXEC);
        ::fcntl(report[1], F_SETFD, FD_CLOEXEC);

        const pid_t child = ::fork();
        if (child < 0) {
            ::close(report[0]);
            ::close(report[1]);
            return false;
        }
        if (child == 0) {
            // Start the program from a grandchild and leave at once: the grandchild is adopted by
            // init, so the game never has a child to reap.
            ::close(report[0]);
            const pid_t grandchild = ::fork();
            if (grandchild == 0) {
                ::setsid();
                ::execvp(args[0], args.data());
                const int error = errno;
                // Only a failed exec gets here; the error number in the pipe is what tells the
                // parent.
                [[maybe_unused]] const ssize_t n = ::write(report[1], &error, sizeof error);
                ::_exit(127);
            }
            ::_exit(grandchild < 0 ? 1 : 0);
        }
        ::close(report[1]);
        int status = 0;
        // The wait is short, since the first child exits right after its own fork; a signal merely
        // restarts it.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        int execError = 0;
        ssize_t got;
        do {
            // Blocks until the grandchild execs or fails. With the parent's write end closed, a
            // successful exec gives end of file and 0 bytes, while a failure delivers an int, so
            // only 0 means started.
            got = ::read(report[0], &execError, sizeof execError);
        } while (got < 0 && errno == EINTR);
        ::close(report[0]);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
    };
}

SystemBrowserOpener::SystemBrowserOpener(Log& log, ProcessLauncher launcher)
    : log_(log), launcher_(std::move(launcher)) {}

bool SystemBrowserOpener::open(std::string_view address) {
    std::string reason;
    if (!isOpenableAddress(address, &reason)) {
        log_.warning("Browser: refused to open an address: " + reason);
        return false;
    }
    if (!launcher_ || !launcher_({"xdg-open", std::string(address)})) {
        log_.warning("Browser: could not start xdg-open for " + std::string(address));
        return false;
    }
    log_.info("Browser: opened " + std::string(address));
    return true;
}

bool RecordingBrowserOpener::open(std::string_view address) {
    std::string reason;
    if (!isOpenableAddress(address, &reason)) {
        log_.warning("Browser: refused to open an address: " + reason);
        return false;
    }
    // Stored before forwarding, so an accepted address stays in the list even if the other opener
    // fails.
    opened_.emplace_back(address);
    if (forward_) return forward_->open(address);
    return true;
}

} // namespace sw
