// Builds machine-floppy images for tests: the sectors of a disk-image file
// (80 cylinders, 2 heads, 18 sectors of 256 bytes a track), the placement
// of each file system's logical sectors, directories and block tables,
// written out into a temporary folder.
#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace diskimage {

constexpr int kSectorBytes = 256;

class Image {
public:
    explicit Image(int trackSectors = 18, uint8_t fill = 0xF6)
        : m_trackSectors(trackSectors), m_bytes(static_cast<size_t>(80 * 2 * trackSectors * kSectorBytes), fill) {}

    uint8_t* Sector(int cylinder, int head, int sector) {
        return m_bytes.data() + static_cast<size_t>(((2 * cylinder + head) * m_trackSectors + sector - 1) * kSectorBytes);
    }
    // Bytes 0 to 2 of every sector name its cylinder, head and sector.
    void Sign() {
        for (int c = 0; c < 80; ++c)
            for (int h = 0; h < 2; ++h)
                for (int s = 1; s <= m_trackSectors; ++s) {
                    uint8_t* p = Sector(c, h, s);
                    p[0] = static_cast<uint8_t>(c);
                    p[1] = static_cast<uint8_t>(h);
                    p[2] = static_cast<uint8_t>(s);
                }
    }

    // ---- FDR: logical sector s < 32 on cylinder 40, the rest from cylinder 0
    // on skipping 40; interleave 5 within a track.
    uint8_t* FdrLogical(int s) {
        int c = 40, h = s / 16;
        if (s >= 32) {
            const int k = s - 32;
            c = k / 32 + (k / 32 >= 40 ? 1 : 0);
            h = (k / 16) % 2;
        }
        return Sector(c, h, ((s % 16) * 5 % 16) + 1);
    }
    void FdrEmptyDirectory() {
        for (int s = 0; s < 16; ++s) std::memset(FdrLogical(s), 0xFF, kSectorBytes);
    }
    void FdrEntry(int index, int sequence, const char* name11, const std::vector<int>& blocks, int bytes) {
        uint8_t* e = FdrLogical(index / 8) + (index % 8) * 32;
        std::memset(e, 0, 32);
        e[0] = static_cast<uint8_t>(sequence);
        std::memcpy(e + 1, name11, 11);
        for (size_t i = 0; i < blocks.size() && i < 8; ++i) PutWord(e + 12 + 2 * i, blocks[i]);
        PutWord(e + 28, bytes);
    }

    // ---- FMC: logical sector s on cylinder (s / 32 + 2) mod 80, interleave 3.
    uint8_t* FmcLogical(int s) { return Sector((s / 32 + 2) % 80, (s / 16) % 2, ((s % 16) * 3 % 16) + 1); }
    void FmcLabel() {
        for (int s = 0; s < 16; ++s) std::memset(FmcLogical(s), 0xE5, kSectorBytes);
        uint8_t* e = FmcLogical(0);
        std::memset(e, 0, 32);
        std::memcpy(e + 1, "FILE    DIR", 11);
        e[15] = 0x0A;
        e[16] = 1;
    }
    void FmcEntry(int index, const char* name11, int extent, int records, const std::vector<int>& blocks) {
        uint8_t* e = FmcLogical(index / 8) + (index % 8) * 32;
        std::memset(e, 0, 32);
        std::memcpy(e + 1, name11, 11);
        e[12] = static_cast<uint8_t>(extent);
        e[15] = static_cast<uint8_t>(records);
        for (size_t i = 0; i < blocks.size() && i < 16; ++i) e[16 + i] = static_cast<uint8_t>(blocks[i]);
    }

    // ---- ZSK: logical sector s on cylinder s / 32, head (s / 16) mod 2,
    // sector (s mod 16) + 1; blocks of 4 sectors; block table in sectors 11
    // to 15 (640 words).
    uint8_t* ZskLogical(int s) { return Sector(s / 32, (s / 16) % 2, (s % 16) + 1); }
    void ZskLabel(const char* marker12) {
        uint8_t* p = ZskLogical(10);
        std::memset(p, 0, kSectorBytes);
        std::memcpy(p, marker12, 12);
    }
    void ZskTableWord(int word, int value) { PutWord(ZskLogical(11 + word / 128) + 2 * (word % 128), value); }
    // Writes bytes into the chain of blocks, from the start of the first.
    void ZskBlocks(const std::vector<int>& chain, const std::vector<uint8_t>& bytes) {
        for (size_t i = 0; i < chain.size(); ++i) {
            ZskTableWord(chain[i], i + 1 < chain.size() ? chain[i + 1] : 0);
            for (int s = 0; s < 4; ++s) {
                const size_t at = i * 1024 + static_cast<size_t>(s) * kSectorBytes;
                if (at >= bytes.size()) continue;
                std::memcpy(ZskLogical(chain[i] * 4 + s), bytes.data() + at, std::min<size_t>(kSectorBytes, bytes.size() - at));
            }
        }
    }
    // The directory in the blocks of its chain (table words 3 to 5 too).
    void ZskDirectory(const std::vector<int>& chain, const std::vector<uint8_t>& bytes) {
        ZskTableWord(3, static_cast<int>(chain.size()));
        ZskTableWord(4, chain.front());
        ZskTableWord(5, chain.back());
        ZskBlocks(chain, bytes);
    }
    // A KS directory of 20-byte records (count, first, last, packed number).
    static std::vector<uint8_t> KsDirectory(const std::vector<std::vector<uint8_t>>& records) {
        std::vector<uint8_t> d(1024, 0xE5);
        const size_t n = records.size();
        PutWord(d.data(), 0x4000);
        PutWord(d.data() + 2, static_cast<int>(22 * n + 6));
        const size_t first = 4 + 2 * n + 2;
        for (size_t i = 0; i < n; ++i) {
            PutWord(d.data() + 4 + 2 * i, static_cast<int>(first + 20 * i));
            std::memcpy(d.data() + first + 20 * i, records[i].data(), 20);
        }
        PutWord(d.data() + 4 + 2 * n, 0);
        return d;
    }
    static std::vector<uint8_t> KsRecord(int blocks, int first, int last, const uint8_t bcd[4]) {
        std::vector<uint8_t> r(20, 0);
        PutWord(r.data() + 4, blocks);
        PutWord(r.data() + 6, first);
        PutWord(r.data() + 8, last);
        std::memcpy(r.data() + 10, bcd, 4);
        return r;
    }

    void Write(const std::string& path) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(m_bytes.data()), static_cast<std::streamsize>(m_bytes.size()));
    }
    // The write-protect tab: no write permission for anyone.
    static void Protect(const std::string& path) { ::chmod(path.c_str(), 0444); }

    std::vector<uint8_t>& Bytes() { return m_bytes; }

    static void PutWord(uint8_t* p, int v) {
        p[0] = static_cast<uint8_t>(v & 0xFF);
        p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    }

private:
    int m_trackSectors;
    std::vector<uint8_t> m_bytes;
};

inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace diskimage
