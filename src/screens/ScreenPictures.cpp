/*
 * Fills a screen's image and text elements from game data; an element or picture that is absent is
 * skipped, so callers need no checks of their own.
 */
#include "screens/ScreenPictures.h"

#include "data/CharacterInfo.h"
#include "platform/render/Sprite.h"

namespace vorn {

void ShowPicture(const UiElement<platform::Image>& image, const Resource<platform::Texture2D>& texture) {
    if (!image || !texture.asset) return;
    image->sprite = platform::Sprite::Create(texture.asset);
}

// An empty text is written too and blanks the label.
void ShowText(const UiElement<platform::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void ShowFighter(const Ref<CharacterInfo>& character, const UiElement<platform::Text>& name,
                 const UiElement<platform::Image>& portrait) {
    if (!character) return;
    ShowPicture(portrait, character->profilePictureBig);
    ShowText(name, character->characterName);
}

}  // namespace vorn
