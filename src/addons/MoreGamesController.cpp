/*
 * Fills a panel of buttons with links and pictures, and opens a link on a click if its scheme is
 * allowed. Opening the panel binds the built-in links, then reads the cached index into the static
 * gameLinks and imageNames, and FillSpots puts those games over the built-in ones. An index that
 * is absent or refused yields two empty lists, which leaves the built-in links in place. The
 * scheme is tested at the click, so built-in and downloaded links pass the same check.
 */
#include "addons/MoreGamesController.h"

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/object/World.h"
#include "platform/random/Random.h"
#include "platform/render/Texture2D.h"
#include "platform/settings/SettingsStore.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/Image.h"

namespace vorn {

using platform::Log;

namespace {

// Text, not a picture or other binary data: no control characters but tab and line ends.
bool IsText(const std::string& bytes) {
    // Bytes from 0x80 up pass, so UTF-8 text is accepted. Without the cast to unsigned they would
    // be negative where char is signed, and would count as control characters.
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7F;
    });
}

// The scheme of a link in lower case ("https" of "HTTPS://x"); empty when the link does not start with one.
std::string SchemeOf(const std::string& link) {
    const auto colon = link.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = link.substr(0, colon);
    // A scheme starts with a letter and goes on with letters, digits, "+", "-" or ".". So "/a:b"
    // gives an empty result, while "host:80/x" gives "host", which IsAllowedLink then looks up
    // like any other scheme.
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
    for (char& c : scheme) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return scheme;
}

}  // namespace

// The controller is held by handle, so a click that comes after it is gone does nothing.
void MoreGamesController::OpenLinkAction::Open() const {
    if (auto* owner = controller.Get()) owner->OpenLink(link);
}

void MoreGamesController::Awake() {
    // A controller going with its scene no longer counts.
    if (instance && instance.Get() != this && !instance->destroying()) {
        // The whole game object goes, not just this component; the controller that was there first
        // stays the instance.
        platform::World::Destroy(platform::Handle<platform::GameObject>(&gameObject()));
        return;
    }
    instance = platform::Handle<MoreGamesController>(this);
}

void MoreGamesController::moreGamesButtonClicked2() {
    if (moreGamesCanvas) moreGamesCanvas->gameObject().SetActive(true);
    StartTheProcess();
}

void MoreGamesController::StartTheProcess() {
    // Bound before the settings key is looked at, so each early way out below leaves the spots
    // with their built-in links.
    BindDefaultLinks();
    if (!platform::SettingsStore::Current()->HasKey(downloadedDataKey)) return;
    auto [links, names] = ReadImagesLinking();
    gameLinks = std::move(links);
    imageNames = std::move(names);
    FillSpots();
}

// The scheme arrives in lower case and is compared exactly, so an entry of allowedLinkSchemes with
// a capital letter would never match.
bool MoreGamesController::IsAllowedLink(const std::string& link) const {
    const std::string scheme = SchemeOf(link);
    return !scheme.empty() &&
           std::find(allowedLinkSchemes.begin(), allowedLinkSchemes.end(), scheme) != allowedLinkSchemes.end();
}

void MoreGamesController::OpenLink(const std::string& link) {
    if (!IsAllowedLink(link)) {
        Log::Warning("More games: a link without an allowed scheme is not opened: \"" + link.substr(0, 80) + "\"");
        return;
    }
    platform::UrlOpener::Current().Open(link);
}

void MoreGamesController::BackButtonClicked() {
    if (moreGamesCanvas) moreGamesCanvas->gameObject().SetActive(false);
}

void MoreGamesController::GoBack() { platform::Scene::LoadScene("UIScene"); }

std::string MoreGamesController::GetInitialLink(std::size_t spot) const {
    return spot < initialLinks.size() ? initialLinks[spot] : std::string();
}

// The spot must be below moreGamesSpots.size(), as the index is not checked here. Old listeners go
// first: the panel binds its spots again at each opening, and one click would otherwise open
// several links.
void MoreGamesController::BindSpot(std::size_t spot, const std::string& link) {
    platform::Button* button = moreGamesSpots[spot].Get();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (link.empty()) return;  // a spot past the built-in links has none
    auto action = std::make_shared<OpenLinkAction>(OpenLinkAction{link, platform::Handle<MoreGamesController>(this)});
    button->onClick.Add([action] { action->Open(); });
}

void MoreGamesController::SetSpotPicture(std::size_t spot, Ref<platform::Sprite> sprite) {
    platform::Button* button = moreGamesSpots[spot].Get();
    if (!button) return;
    if (auto image = button->gameObject().GetComponent<platform::Image>()) image->sprite = std::move(sprite);
}

void MoreGamesController::BindDefaultLinks() {
    for (std::size_t spot = 0; spot < moreGamesSpots.size(); ++spot) BindSpot(spot, GetInitialLink(spot));
}

// Pieces at even positions are picture names, those at odd positions links: "a.png;L1;b.png;L2;"
// gives the links L1, L2 and the names a.png, b.png. An empty piece is not stored but still counts
// as a position, so "a.png;;b.png;L2" gives one link and two names, and FillSpots turns the
// unequal lists down.
std::pair<std::vector<std::string>, std::vector<std::string>> MoreGamesController::ParseImagesLinking(
    const std::string& text) {
    std::pair<std::vector<std::string>, std::vector<std::string>> lists;
    std::size_t position = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) (position % 2 == 1 ? lists.first : lists.second).push_back(text.substr(start, end - start));
        ++position;
        start = end + 1;
    }
    return lists;
}

std::pair<std::vector<std::string>, std::vector<std::string>> MoreGamesController::ReadImagesLinking() const {
    const auto text = files.Read(indexFileName);
    if (!text) return {};  // the download has not written it (yet)
    // The size is tested first, so an oversized file is not scanned character by character.
    if (text->size() > kMaxIndexBytes || !IsText(*text)) {
        Log::Error("More games: " + files.PathOf(indexFileName) + " is not a readable index; the panel keeps its own games");
        return {};
    }
    auto lists = ParseImagesLinking(*text);
    // Picture names become paths: a name that could leave the folder makes the whole index unreadable.
    for (const auto& name : lists.second) {
        if (!platform::Files::IsValidName(name)) {
            Log::Error("More games: " + files.PathOf(indexFileName) + " names a picture \"" + name.substr(0, 64) +
                       "\" that is not a plain file name; the panel keeps its own games");
            return {};
        }
    }
    return lists;
}

Ref<platform::Sprite> MoreGamesController::LoadCachedSprite(const std::string& fileName) const {
    const auto bytes = files.Read(fileName);
    if (!bytes) {
        Log::Error("More games: the cached picture " + files.PathOf(fileName) + " cannot be read");
        return nullptr;
    }
    std::string error;
    auto texture = platform::Texture2D::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), error);
    if (!texture) {
        Log::Error("More games: the cached picture " + files.PathOf(fileName) + " cannot be decoded: " + error);
        return nullptr;
    }
    // The bottom-left 512 x 512 pixels, or the whole of a smaller picture.
    const float width = static_cast<float>(std::min(texture->width(), kCachedPictureSize));
    const float height = static_cast<float>(std::min(texture->height(), kCachedPictureSize));
    // Width and height were read above, before the texture is moved into the sprite.
    return platform::Sprite::Create(std::move(texture), platform::Rect{0, 0, width, height}, platform::Vector2{0, 0});
}

// Game k is the pair gameLinks[k] and imageNames[k], so lists of unequal length cannot be matched
// up and are refused as a whole.
void MoreGamesController::FillSpots() {
    if (gameLinks.size() != imageNames.size()) {
        Log::Error("Error! GameLinks Length != Saved Textures Names");
        return;
    }
    const std::size_t games = gameLinks.size();
    const std::size_t spots = moreGamesSpots.size();
    // Fills one spot with one game; false when its picture cannot be used, which ends the filling.
    auto fill = [&](std::size_t spot, std::size_t game) {
        // The picture is loaded before the spot is touched: if that fails, the spot keeps the link
        // and picture it had, and spots filled earlier keep their new ones.
        auto sprite = LoadCachedSprite(imageNames[game]);
        if (!sprite) return false;
        BindSpot(spot, gameLinks[game]);
        SetSpotPicture(spot, std::move(sprite));
        return true;
    };
    // Draws again until an unused game comes up, so no game appears twice. This can end because
    // there are more games than spots: with 5 games and 3 spots, the last draw still has 3 unused
    // games to find.
    if (games > spots) {
        std::vector<bool> used(games, false);
        auto& random = platform::Random::Presentation();
        for (std::size_t spot = 0; spot < spots; ++spot) {
            std::size_t game = 0;
            do {
                game = static_cast<std::size_t>(random.Range(0, static_cast<int>(games)));
            } while (used[game]);
            used[game] = true;
            if (!fill(spot, game)) return;
        }
    } else {
        // Game k goes to spot k; with 2 games and 6 spots, the last 4 spots keep their built-in
        // links.
        for (std::size_t game = 0; game < games; ++game)
            if (!fill(game, game)) return;
    }
    Log::Info("Handling Data Done!");
}

}  // namespace vorn
