// The one shape in which the core reports failure: a value, or a Failure
// with a kind the caller can act on and a message fit to show to a person.
// Nothing throws across a folder's boundary; functions that can fail return
// Result<T> (or Status when there is no value).
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace folivex::platform {

enum class FailureKind {
    CannotRead,     // the file is missing or cannot be read
    NotPdf,         // not a PDF, or too damaged to open
    NeedsPassword,  // locked by a password that was not given
    NoPages,        // opens, but holds no page
    BadPage,        // a page number outside the document, or a page that cannot be read
    CannotWrite,    // a file or folder could not be created or written
    DiskFull,       // the disk takes nothing more: full, over the user's quota, or read-only
    PaintFailed,    // drawing the page raster failed
    Stopped,        // the person asked the work to stop
    OverBudget,     // a page needed more time or memory than it was given
    BadInput,       // any other value that does not fit
};

struct Failure {
    FailureKind kind = FailureKind::BadInput;
    std::string message;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok());
        return std::get<0>(state_);
    }
    const T& value() const& {
        assert(ok());
        return std::get<0>(state_);
    }
    T&& value() && {
        assert(ok());
        return std::get<0>(std::move(state_));
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Failure& failure() const {
        assert(!ok());
        return std::get<1>(state_);
    }

private:
    std::variant<T, Failure> state_;
};

// A Result without a value: success, or a Failure.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Failure failure) : failure_(std::move(failure)), ok_(false) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const Failure& failure() const {
        assert(!ok_);
        return failure_;
    }

private:
    Failure failure_;
    bool ok_ = true;
};

inline Failure fail(FailureKind kind, std::string message) { return Failure{kind, std::move(message)}; }

}  // namespace folivex::platform
