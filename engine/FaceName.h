// A text run's face name. A font's runs all carry the same name, so the
// name is made once a font and shared by its runs rather than copied into
// each of them; it never changes once made. Reads like a string.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace folivex::engine {

class FaceName {
public:
    FaceName() = default;
    FaceName(std::string name);
    FaceName(const char* name) : FaceName(std::string(name)) {}
    FaceName(std::string_view name) : FaceName(std::string(name)) {}

    const std::string& str() const { return name_ ? *name_ : empty_; }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }

    bool empty() const { return !name_; }
    size_t size() const { return str().size(); }
    char front() const { return str().front(); }
    char operator[](size_t i) const { return str()[i]; }
    const char* c_str() const { return str().c_str(); }
    bool starts_with(std::string_view prefix) const { return str().starts_with(prefix); }
    std::string substr(size_t from, size_t count = std::string::npos) const { return str().substr(from, count); }
    void clear() { name_.reset(); }

    // The bytes a record holding the name is counted for, as if the record
    // held a copy of its own.
    size_t countedBytes() const;

    friend bool operator==(const FaceName& a, const FaceName& b) { return a.name_ == b.name_ || a.str() == b.str(); }
    friend std::ostream& operator<<(std::ostream& out, const FaceName& name);

private:
    static const std::string empty_;
    std::shared_ptr<const std::string> name_;  // null for the empty name
};

}  // namespace folivex::engine
