#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine
{
// Linked programs as the driver gave them back, kept between runs. A driver that draws on the processor takes about
// ten milliseconds to build its first program from source, which is a large part of the first frame; one that it
// built before it reads back in well under one.
//
// A cache may lose anything: a program that is missing, damaged, made by another driver or kept under another's name
// is built again and kept anew, and a folder that cannot be written keeps nothing.
class ProgramCache
{
public:
    // Empty: nothing is kept.
    explicit ProgramCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // In the user's cache folder; empty where there is no home.
    static std::filesystem::path UsersFolder();

    // A linked program of the current context, or 0.
    unsigned Load(const std::string& vertex, const std::string& fragment) const;
    void Save(const std::string& vertex, const std::string& fragment, unsigned program) const;

private:
    // Of the current driver and the two sources.
    static std::uint64_t KeyFor(const std::string& vertex, const std::string& fragment);
    std::filesystem::path FileFor(std::uint64_t key) const;

    std::filesystem::path _folder;
};
}
