// The program's source of random values. It is reseeded from the clock by
// the operations that want fresh values; tests install a fixed source so that
// results repeat.
#pragma once

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Reseed() = 0;  // the default source seeds itself from the clock
    virtual int Next() = 0;     // a value in [0, 32767]
};

RandomSource& GetRandomSource();
// Installs a source (not owned); null restores the default one.
void SetRandomSource(RandomSource* source);
