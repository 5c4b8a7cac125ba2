/*
 * Writes pictures with their halved sizes to a compact file and reads them back. Saving splits
 * each size into runs of clear pixels, stored as a count, and of other pixels, stored as they are.
 * Loading maps the file, checks the signature and the sizes, and expands the runs straight into
 * each picture's memory. The reader and the writer must change together, since the file describes
 * nothing beyond its counts.
 */
#include "engine/image/Bitmap.h"

#include "utility/Bytes.h"
#include "utility/Errors.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine
{
namespace
{
constexpr int PixelBytes = Bitmap::PixelBytes;

// A baked picture is this and the number of its sizes, and for each size its width and height followed by pairs of
// counts, each of clear pixels and of pixels whose bytes follow, until it is full. Numbers are unsigned 32-bit and
// little-endian.
constexpr std::string_view BakedSignature = "IWPIXEL1";
constexpr std::uint32_t LargestBakedSide = 16384;
// A side of 16384 reaches 1 after 14 halvings, which makes 15 sizes with the first.
constexpr std::uint32_t MostBakedSizes = 15;
static_assert(std::endian::native == std::endian::little);

// All four bytes must be zero. A pixel with no alpha but some colour is stored as it is, so
// nothing is lost.
bool IsClear(const std::uint8_t* pixel)
{
    return std::all_of(pixel, pixel + PixelBytes, [](std::uint8_t byte) { return byte == 0; });
}

// A baked file, mapped rather than copied: it is read once, straight into the picture.
class MappedFile
{
public:
    // Throws if the file cannot be opened or mapped. The destructor does not run for an object
    // whose constructor throws, so the descriptor is closed by hand on each way out.
    explicit MappedFile(const std::filesystem::path& file)
    {
        const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status{};
        if (descriptor < 0 || fstat(descriptor, &status) != 0)
        {
            if (descriptor >= 0)
                close(descriptor);
            throw Utility::FormatException("it cannot be opened");
        }
        _size = static_cast<std::size_t>(status.st_size);
        // An empty file cannot be mapped. It is left without a mapping and Bytes gives an empty
        // view.
        if (_size > 0)
            _bytes = mmap(nullptr, _size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
        // The mapping stays valid without the descriptor.
        close(descriptor);
        if (_size > 0 && _bytes == MAP_FAILED)
            throw Utility::FormatException("it cannot be read");
    }
    ~MappedFile()
    {
        if (_bytes != MAP_FAILED)
            munmap(_bytes, _size);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The view lasts only as long as this object.
    std::string_view Bytes() const
    {
        return _bytes == MAP_FAILED ? std::string_view() : std::string_view(static_cast<const char*>(_bytes), _size);
    }

private:
    void* _bytes = MAP_FAILED;
    std::size_t _size = 0;
};

}

struct BakedFormat
{
    // Each size is half the one before; the first may be any within reason.
    static Bitmap ReadSize(Utility::BytesReader& reader, const Bitmap* larger)
    {
        const std::uint32_t width = reader.Take<std::uint32_t>();
        const std::uint32_t height = reader.Take<std::uint32_t>();
        // Halves are rounded down but never below 1: after 5 by 3 come 2 by 1 and 1 by 1. The
        // limit on the first size also bounds the memory asked for below, to 1 GB.
        if (larger ? width != std::uint32_t(std::max(larger->Width() / 2, 1)) ||
                         height != std::uint32_t(std::max(larger->Height() / 2, 1))
                   : width == 0 || height == 0 || width > LargestBakedSide || height > LargestBakedSide)
            throw Utility::FormatException("its size is out of range");

        // Clearing the whole picture first would cost as much again as filling it.
        Bitmap bitmap;
        bitmap._width = static_cast<int>(width);
        bitmap._height = static_cast<int>(height);
        const std::size_t count = std::size_t(width) * height;
        // This memory starts out uninitialized, so the runs must cover every pixel before the
        // picture is returned.
        bitmap._bytes = std::make_unique_for_overwrite<std::uint8_t[]>(count * PixelBytes);
        std::uint8_t* bytes = bitmap._bytes.get();
        std::size_t filled = 0;
        while (filled < count)
        {
            const std::size_t clear = reader.Take<std::uint32_t>();
            const std::size_t given = reader.Take<std::uint32_t>();
            // A pair of zeros would make no progress and the loop would never end. A pair larger
            // than the room left would write beyond the picture.
            if (clear + given == 0 || clear + given > count - filled)
                throw Utility::FormatException("its runs do not fill it");
            std::memset(bytes + filled * PixelBytes, 0, clear * PixelBytes);
            filled += clear;
            std::memcpy(bytes + filled * PixelBytes, reader.Take(given * PixelBytes), given * PixelBytes);
            filled += given;
        }
        return bitmap;
    }

    static std::vector<Bitmap> Read(Utility::BytesReader& reader)
    {
        if (std::string_view(reader.Take(BakedSignature.size()), BakedSignature.size()) != BakedSignature)
            throw Utility::FormatException("it is not a baked picture");
        const std::uint32_t sizes = reader.Take<std::uint32_t>();
        if (sizes == 0 || sizes > MostBakedSizes)
            throw Utility::FormatException("its number of sizes is out of range");

        std::vector<Bitmap> levels;
        levels.reserve(sizes);
        while (levels.size() < sizes)
            levels.push_back(ReadSize(reader, levels.empty() ? nullptr : &levels.back()));
        // Bytes left over mean that the counts and the contents disagree.
        if (!reader.AtEnd())
            throw Utility::FormatException("it goes on past its end");
        return levels;
    }
};

std::vector<Bitmap> Bitmap::LoadBaked(const std::filesystem::path& file)
{
    try
    {
        // The mapping is declared before the reader, so it outlives the reader that looks into it.
        // The messages thrown inside begin with "it" or "its" and are completed below with the
        // file's name.
        const MappedFile mapped(file);
        Utility::BytesReader reader(mapped.Bytes(), "it");
        return BakedFormat::Read(reader);
    }
    catch (const Utility::FormatException& error)
    {
        throw Utility::FormatException("Cannot read the picture " + file.string() + ": " + error.what());
    }
}

void Bitmap::SaveBaked(const std::filesystem::path& file, const std::vector<Bitmap>& levels)
{
    std::string bytes(BakedSignature);
    const auto append = [&](std::uint32_t number) { Utility::AppendBytes(bytes, number); };
    append(std::uint32_t(levels.size()));
    for (const Bitmap& level : levels)
    {
        append(std::uint32_t(level._width));
        append(std::uint32_t(level._height));
        const std::size_t count = std::size_t(level._width) * level._height;
        const std::uint8_t* pixels = level._bytes.get();
        const auto clearAt = [&](std::size_t index) { return index < count && IsClear(pixels + index * PixelBytes); };
        // With c for clear and x for other pixels, c c x c x c c is written as 2 clear and 3
        // given, then 2 clear and 0 given. Each pass moves on by at least one pixel, so the pair
        // of zeros that ReadSize refuses is never written.
        for (std::size_t start = 0; start < count;)
        {
            std::size_t clear = start;
            while (clearAt(clear))
                ++clear;
            // A lone clear pixel costs less as it is than as a run.
            std::size_t end = clear;
            // Two clear pixels in a row end the given ones. A pair of counts takes 8 bytes and a
            // pixel 4, so breaking off for a single one would not pay. Past the last pixel clearAt
            // is false, so a clear pixel alone at the end is given too.
            while (end < count && !(clearAt(end) && clearAt(end + 1)))
                ++end;
            append(std::uint32_t(clear - start));
            append(std::uint32_t(end - clear));
            bytes.append(reinterpret_cast<const char*>(pixels + clear * PixelBytes), (end - clear) * PixelBytes);
            start = end;
        }
    }

    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    // Flushing here brings out a failed write, such as on a full disk, while it can still be
    // reported.
    if (!(stream << bytes && stream.flush()))
        throw Utility::InvalidOperationException("Cannot write the picture " + file.string());
}
}
