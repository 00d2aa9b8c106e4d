#pragma once
// The validator's own message texts.
#include "platform/MessageService.h"

namespace bv::msg {

// The question before "&Validate All Links".
Message validateAllLinksQuestion();
// The question before "Validate &Internet Explorer Links".
Message validateFavoritesQuestion();

}  // namespace bv::msg
