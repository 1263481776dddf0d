#pragma once
// The cross-promotion panel: a panel of the menu with a fixed number of spots, each a button with a picture, that
// advertises the maker's other games. Each opening binds every spot to its built-in link first; then, when the
// cross-promotion data has been fetched, refills the spots from the cached index and pictures, at random when there
// are more cached games than spots. Touching a spot opens its link with the system's URL opener.
//
// Only links whose scheme is in `allowedLinkSchemes` are opened (the downloaded index comes from the network); the
// opener gets the link as one argument, never through a shell.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/Files.h"
#include "platform/object/Component.h"
#include "platform/object/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiElement.h"

namespace vorn {

class MoreGamesController : public platform::Component {
public:
    // A spot's click handler: opens its one link.
    struct OpenLinkAction {
        std::string link;
        platform::Handle<MoreGamesController> controller;
        void Open() const;
    };

    static constexpr const char* downloadedDataKey = "Downloaded_Data";
    static constexpr const char* indexFileName = "ImagesLinking.txt";
    // An index larger than this is not a list of a few games.
    static constexpr std::size_t kMaxIndexBytes = 64 * 1024;
    static constexpr int kCachedPictureSize = 512;

    template <class V>
    static void Fields(V& v) {
        v("moreGamesCanvas", &MoreGamesController::moreGamesCanvas);
        v("moreGamesSpots", &MoreGamesController::moreGamesSpots);
        v("initialLinks", &MoreGamesController::initialLinks);
        v("allowedLinkSchemes", &MoreGamesController::allowedLinkSchemes);
    }

    // The live controller that the main menu talks to.
    static inline platform::Handle<MoreGamesController> instance;
    static inline std::vector<std::string> gameLinks;
    static inline std::vector<std::string> imageNames;

    platform::UiElement<platform::RectTransform> moreGamesCanvas;
    std::vector<platform::UiElement<platform::Button>> moreGamesSpots;
    std::vector<std::string> initialLinks;
    // Lower-case schemes the panel opens; a link with another scheme, or none, is logged and left alone.
    std::vector<std::string> allowedLinkSchemes{"http", "https"};

    // The main menu's more-games button.
    void moreGamesButtonClicked2();
    // What the main menu's button does: opens the live controller's panel; nothing when there is none.
    static void OpenFromMenu() {
        auto* controller = instance.Get();
        if (controller && !controller->destroying()) controller->moreGamesButtonClicked2();
    }
    void StartTheProcess();
    void OpenLink(const std::string& link);
    void BackButtonClicked();
    // Loads "UIScene" again.
    void GoBack();

    // The built-in link of a spot; empty past the end of `initialLinks`.
    std::string GetInitialLink(std::size_t spot) const;
    // Links first, then picture file names, in the order of the index text. Nothing when there is no readable index.
    std::pair<std::vector<std::string>, std::vector<std::string>> ReadImagesLinking() const;
    // The two lists of an index text.
    static std::pair<std::vector<std::string>, std::vector<std::string>> ParseImagesLinking(const std::string& text);
    // Null, logged, when the cached picture cannot be read or decoded.
    Ref<platform::Sprite> LoadCachedSprite(const std::string& fileName) const;
    bool IsAllowedLink(const std::string& link) const;

    // Where the cached files are read; the download's folder unless a test sets another.
    platform::Files files = platform::Files::InDataFolder();

protected:
    // The singleton check runs when the component is made.
    void Awake() override;

private:
    void BindDefaultLinks();
    void FillSpots();
    void BindSpot(std::size_t spot, const std::string& link);
    void SetSpotPicture(std::size_t spot, Ref<platform::Sprite> sprite);
};

}  // namespace vorn
