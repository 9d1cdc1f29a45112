// The settings of the partner SDK bridges: developer and SDK keys, the second offer provider's ids,
// the publisher's notice page, the outer-page marker, the hosts the browser may open and the offerwall
// consent, the LINE share address. Values of the build (the program may replace them before start-up); no bridge logs a key.
#pragma once

#include <string>
#include <vector>

namespace Orvex::App {

struct BridgeSettings {
    static inline std::string AttributionDevKey =
        "LocalAttributionKey000";  // 22 letters and digits
    static inline std::string OfferwallSdkKey =
        "TG9jYWxPZmZlcndhbGxTZGtLZXlGb3JUaGVVbG1hcmNoQ2xpZW50QnVpbGQ_";  // 60 URL-safe base64
    static inline std::string CaAndroidApiKey = "0123456789abcdef";
    static inline std::string CaIosApiKey = "fedcba9876543210";
    // The publisher's news page, the default page of the web view.
    static inline std::string NoticeUrl = "http://127.0.0.1/notice/news.html";
    // The publisher's web host followed by "/outer": pages that open in the browser.
    static inline std::string OuterMarker = "//ulmarch.example/outer";
    // Hosts whose pages the web view may hand to the device's browser.
    static inline std::vector<std::string> BrowserHosts = {"ulmarch.example"};
    // The LINE text-share address; the escaped share text takes the place of "{0}".
    static inline std::string LineShareUrl = "https://line.example/msg/text/{0}";
    // The user gave consent to the offerwall's data processing; off unless the build says so.
    static inline bool OfferwallConsent = false;
};

}  // namespace Orvex::App
