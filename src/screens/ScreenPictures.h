#pragma once
// What the selection and loading screens show of the chosen fighters and stages. A picture is cut from the whole
// texture with its pivot at the centre; a missing texture leaves the template's picture in place.
#include "data/Forward.h"
#include "platform/records/Record.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace vorn {

void ShowPicture(const UiElement<platform::Image>& image, const Resource<platform::Texture2D>& texture);
void ShowText(const UiElement<platform::Text>& label, const std::string& text);
// Name and big portrait of a character; nothing without one.
void ShowFighter(const Ref<CharacterInfo>& character, const UiElement<platform::Text>& name,
                 const UiElement<platform::Image>& portrait);

}  // namespace vorn
