#pragma once

// One more level of a nested reading (a container inside a container, a NOT or a
// parenthesis inside another), undone when the level ends. At `maximo` levels the reading
// is refused where the next level would begin, by `rechazar` (which throws), before the
// reader's recursion can exhaust the stack.
class NivelAnidado
{
public:
    template <typename Rechazar>
    NivelAnidado(int &nivel, int maximo, Rechazar rechazar)
        : nivel_(nivel)
    {
        if (nivel_ >= maximo)
            rechazar();
        ++nivel_;
    }
    ~NivelAnidado() { --nivel_; }
    NivelAnidado(const NivelAnidado &) = delete;
    NivelAnidado &operator=(const NivelAnidado &) = delete;

private:
    int &nivel_;
};
