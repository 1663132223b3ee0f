/*
 * Runs the consent step over a real HTTP exchange with a small server on the same machine: the
 * country is looked up, the manager decides whether to show the pop-up, and the answer lands in
 * Prefs. The Decide helper builds a new manager for each call, so what lasts between two calls in
 * one test is the stored consent and the recorded pop-up. The remaining tests check the parts by
 * themselves: reading the reply, refusing addresses, and choosing a language.
 */
#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "game/monetization/consent/UserConsent.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// A one-connection-at-a-time HTTP service on 127.0.0.1 that answers every GET with a fixed body after a
// delay; stopped with the object.
class LocalService {
public:
    LocalService(std::string body, std::chrono::milliseconds delay = {}) : body_(std::move(body)), delay_(delay) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so parallel runs do not collide. The number is
        // read back from the socket below, because url() needs it.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 4);
        // Started last, when the socket already listens and the port is known. A client that
        // connects before the thread reaches accept waits in the queue.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalService() {
        // The flag goes first so that a reply still in its delay gives up. Shutting the socket
        // down then wakes a thread waiting in accept, and the join must follow, since destroying a
        // running std::thread ends the process.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/json"; }
    int requests() const { return requests_; }

private:
    void Serve() {
        while (!stop_) {
            int client = ::accept(fd_, nullptr, nullptr);
            // A failed accept is how the loop learns that the destructor has closed the listening
            // socket.
            if (client < 0) return;
            // Counted before the answer, so a client that gives up during the delay is counted
            // too.
            ++requests_;
            char buffer[2048];
            (void)::recv(client, buffer, sizeof buffer, 0);
            // The delay is slept in steps of 10 ms that look at the stop flag. Otherwise
            // destroying a service with a delay of 2500 ms would hold the test for all of it.
            auto until = std::chrono::steady_clock::now() + delay_;
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // The length and the closed connection tell the client where the body ends. A client
            // that timed out may be gone by now, and MSG_NOSIGNAL makes the send fail quietly
            // instead of killing the process with SIGPIPE.
            std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::string body_;
    std::chrono::milliseconds delay_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    // Declared last, so every member the thread uses is initialised before it.
    std::thread thread_;
};

// A port nothing listens on: one taken and given back.
std::string AbsentServiceUrl() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/json";
}

// Stands in for the player: Show keeps the callback instead of calling it, so the test decides
// when Accept is pressed.
class RecordingPopUp : public game::IConsentPopUp {
public:
    bool Show(const game::UserConsentLanguage& texts, const game::UserConsentSettings&,
              std::function<void()> onAccept) override {
        shown = texts.languageIso;
        accept = std::move(onAccept);
        return true;
    }
    // A dash means never shown, which an empty language code could not be mistaken for.
    std::string shown = "-";
    std::function<void()> accept;
};

game::UserConsentLocalization Languages() {
    game::UserConsentLocalization l;
    // The codes mix letter case on purpose of the matching tests, and "iw" is the older code for
    // Hebrew, whose current one is "he".
    for (const char* iso : {"en-US", "pt-br", "es-es", "zh-hant", "ar", "hi", "iw-IL"}) {
        game::UserConsentLanguage entry;
        entry.languageIso = iso;
        l.localizations.push_back(entry);
    }
    return l;
}

class ConsentDecision : public ::testing::Test {
protected:
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    ConsentDecision()
        : dir_(std::filesystem::temp_directory_path() / ("storeyline-consent-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        engine::Files::SetPersistentDataPath(dir_);
        engine::Prefs::DeleteAll();
    }
    ~ConsentDecision() override {
        engine::Prefs::DeleteAll();
        // With an error code remove_all reports failure through it rather than by an exception,
        // which must not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    // Runs the decision against a look-up address; true when the step was over without the pop-up.
    bool Decide(const std::string& url, bool setEvenIfNotShown = false) {
        game::UserConsentSettings settings;
        settings.countryCodesForShowing = {"DE", "FR"};
        settings.countryLookupUrl = url;
        settings.setConsentEvenIfNotShown = setEvenIfNotShown;
        game::HttpCountryLookup lookup(url);
        game::UserConsentManager manager(settings, Languages(), lookup, popUp_, "pt-BR");
        bool confirmed = false;
        manager.HandleConsent([&] { confirmed = true; });
        // An empty callback means that the pop-up never came, and then the step must already have
        // reported its end.
        if (!popUp_.accept) return confirmed;
        EXPECT_FALSE(confirmed) << "the step waits for Accept";
        EXPECT_FALSE(game::ConsentStore::HasConsent());
        // Has to happen before returning: the callback leads back to the manager and to confirmed,
        // and both are locals of this function.
        popUp_.accept();
        EXPECT_TRUE(confirmed);
        return false;
    }
    // The fallback text tells a missing key from a stored value.
    std::string Stored() { return engine::Prefs::GetString("cons", "absent"); }

    std::filesystem::path dir_;
    // Lives longer than one Decide call. Before a second call that expects no pop-up it must be
    // replaced, or the old callback would pass for a new one.
    RecordingPopUp popUp_;
};

TEST_F(ConsentDecision, ACountryOnTheListIsAskedOnceAndTheAnswerIsStored) {
    LocalService service(R"({"country_code":"DE","city":"x"})");
    EXPECT_FALSE(Decide(service.url()));
    EXPECT_EQ(popUp_.shown, "pt-br");
    EXPECT_EQ(Stored(), "1");
    EXPECT_EQ(service.requests(), 1);

    // Required and already given: over at once.
    popUp_ = RecordingPopUp();
    EXPECT_TRUE(Decide(service.url()));
    EXPECT_EQ(popUp_.shown, "-");
}

TEST_F(ConsentDecision, ACountryOffTheListIsNotAskedAndStoresOnlyWhenTheSettingsSaySo) {
    LocalService service(R"({"country_code":"US"})");
    EXPECT_TRUE(Decide(service.url()));
    EXPECT_EQ(Stored(), "absent");
    // Same country, but the setting now stores the consent without asking, so "1" appears while
    // the pop-up stays unseen.
    EXPECT_TRUE(Decide(service.url(), true));
    EXPECT_EQ(Stored(), "1");
    EXPECT_EQ(popUp_.shown, "-");
}

// Whenever no country is found the player is asked: garbage, a late answer, no service at all.
TEST_F(ConsentDecision, NoCountryFoundMeansThePlayerIsAsked) {
    {
        LocalService garbage("<html>not json");
        EXPECT_FALSE(Decide(garbage.url()));
    }
    // The accepted consent from the step before would otherwise end the next one at once.
    engine::Prefs::DeleteAll();
    {
        // The reply names a country off the list, so waiting for it would mean no pop-up. Being
        // asked, and within 1.8 s against a delay of 2.5 s, shows that the look-up gave up first.
        LocalService late(R"({"country_code":"US"})", std::chrono::milliseconds(2500));
        auto began = std::chrono::steady_clock::now();
        EXPECT_FALSE(Decide(late.url()));
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(1800));
    }
    engine::Prefs::DeleteAll();
    EXPECT_FALSE(Decide(AbsentServiceUrl()));
    EXPECT_EQ(Stored(), "1");
}

TEST(ConsentLookup, TheReplyIsReadDefensively) {
    // A country is accepted just as text under country_code in a complete object. A number, null,
    // an array, another key, a cut-off object or a bare string gives an empty code.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"country_code":"DE"})", "DE"}, {R"({"country_code":7})", ""},  {R"({"country_code":null})", ""},
        {R"(["country_code","DE"])", ""},   {R"({"country":"DE"})", ""},     {"{\"country_code\":\"DE\"", ""},
        {"", ""},                            {"\"DE\"", ""},
    };
    for (const auto& [body, expected] : cases) EXPECT_EQ(game::ParseCountryCode(body), expected) << body;
}

TEST(ConsentLookup, OnlyHttpsLeavesTheMachine) {
    // Plain HTTP works for the local server above, so it is the remote host that gets this address
    // refused. The address lies in a range reserved for documentation.
    EXPECT_EQ(game::HttpCountryLookup("http://198.51.100.7/json").Country(), "");
    EXPECT_EQ(game::HttpCountryLookup("file:///etc/passwd").Country(), "");
}

TEST(ConsentLanguages, ALocaleFindsItsCodeItsLanguageOrEnglish) {
    // The rows go from exact to loose: pt-BR matches regardless of case, es-MX falls back to its
    // language, zh-Hant-TW drops its region, he-IL finds the older code, and sv-SE ends at
    // English.
    const std::pair<const char*, const char*> cases[] = {
        {"pt-BR", "pt-br"}, {"es-MX", "es-es"}, {"zh-Hant-TW", "zh-hant"}, {"ar-EG", "ar"}, {"he-IL", "iw-IL"}, {"sv-SE", "en-US"},
    };
    for (const auto& [locale, expected] : cases) {
        // The chosen entry points into this list, so the list has to live until the checks are
        // done.
        auto l = Languages();
        const auto* chosen = l.Choose(locale);
        ASSERT_NE(chosen, nullptr) << locale;
        EXPECT_EQ(chosen->languageIso, expected) << locale;
    }
}

}  // namespace
