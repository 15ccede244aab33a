#pragma once
#include <string>

namespace engine {

class ReadContext;

// Base of designer data assets (unit data, profiles, settings…): immutable once loaded, owned by
// the asset database and shared through const pointers.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& AssetPath() const { return path_; }
    // Runs after the fields are read; report problems with ctx.Error.
    virtual void OnLoaded(ReadContext& /*ctx*/) {}

private:
    friend class AssetDatabase;
    std::string path_;
};

}  // namespace engine
