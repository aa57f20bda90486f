#pragma once
// The one exception every picture reader and writer raises: a file that is not what it claims,
// is cut short, or asks for more than we are willing to allocate. The message is plain English
// and names the format ("JPEG: ...", "BMP: ...", "PNG: ...").
#include <stdexcept>
#include <string>

namespace gfx {

class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gfx
