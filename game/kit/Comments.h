#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace TARVENGameKit {

// A designer's note on a scene object; nothing reads it at run time.
class Comments : public engine::Component {
public:
    std::string developerComment = "Coucou";

    static void Describe(engine::Fields<Comments>& f) {
        f.Add("developerComment", &Comments::developerComment);
    }
};

}  // namespace TARVENGameKit
