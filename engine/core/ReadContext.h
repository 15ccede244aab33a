#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"

namespace engine {

class AssetDatabase;
class SceneObject;

// Where a content read is: file, JSON path, errors so far, and how to resolve references.
class ReadContext {
public:
    ReadContext(std::string file, std::vector<ContentError>& errors, AssetDatabase* assets)
        : file_(std::move(file)), errors_(errors), assets_(assets) {}

    void Error(const std::string& message);
    std::string Pointer() const;
    const std::string& File() const { return file_; }
    AssetDatabase* Assets() const { return assets_; }
    bool HasErrors() const { return errors_.size() > errorsAtStart_; }
    std::vector<ContentError>& Errors() { return errors_; }

    // A context at the same file and JSON path with its own object lookup and deferred work, for
    // a read nested inside this one (an inline template is checked without touching the file's
    // references).
    ReadContext Nested() const;

    // Enters a key or index of the JSON tree for the life of the scope.
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string key) : ctx_(ctx) { ctx_.path_.push_back(std::move(key)); }
        ~Scope() { ctx_.path_.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& ctx_;
    };

    // Object lookup by path inside the file being read; empty where objects cannot be named.
    std::function<SceneObject*(const std::string&)> findObject;

    // Work that needs every object of the file to exist (references); run by RunDeferred.
    void Defer(std::function<void(ReadContext&)> fn);
    void RunDeferred();

private:
    struct Deferred {
        std::vector<std::string> path;
        std::function<void(ReadContext&)> fn;
    };
    std::string file_;
    std::vector<ContentError>& errors_;
    std::size_t errorsAtStart_ = errors_.size();
    AssetDatabase* assets_;
    std::vector<std::string> path_;
    std::vector<Deferred> deferred_;
};

}  // namespace engine
