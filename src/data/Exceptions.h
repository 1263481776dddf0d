#pragma once
// The error kinds that the game's containers raise. Only a container's own misuse throws; everything else in the
// game logs and falls back. Most of these carry no text: a caller tells them apart by kind, and by parameter name
// for the argument errors that have one.
#include <stdexcept>
#include <string>
#include <utility>

namespace vorn {

class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message = {}, std::string paramName = {})
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}

    // Empty when the error does not name a parameter.
    const std::string& ParamName() const noexcept { return paramName_; }

private:
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName = {}) : ArgumentException({}, std::move(paramName)) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(std::string paramName = {}) : ArgumentException({}, std::move(paramName)) {}
};

class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& message = {}) : std::out_of_range(message) {}
};

class InvalidOperationException : public std::runtime_error {
public:
    explicit InvalidOperationException(const std::string& message = {}) : std::runtime_error(message) {}
};

class NotSupportedException : public std::runtime_error {
public:
    explicit NotSupportedException(const std::string& message = {}) : std::runtime_error(message) {}
};

}  // namespace vorn
