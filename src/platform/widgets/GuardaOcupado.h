#pragma once

// The busy guard of a window: while a long run yields to the event loop (DoEvents), the
// commands that start runs must not start a second one. The guard marks the window busy
// for its lifetime and clears the mark however the run ends (return, error, end of the
// program), so no path leaves the window refusing every command.
//
//     if (ocupada_) return;            // a run is under way: ignore the command
//     GuardaOcupado guarda(ocupada_);
//     ... the run, yielding as it goes ...
class GuardaOcupado
{
public:
    explicit GuardaOcupado(bool &ocupado)
        : ocupado_(ocupado)
        , anterior_(ocupado)
    {
        ocupado_ = true;
    }
    ~GuardaOcupado() { ocupado_ = anterior_; }

    GuardaOcupado(const GuardaOcupado &) = delete;
    GuardaOcupado &operator=(const GuardaOcupado &) = delete;

private:
    bool &ocupado_;
    bool anterior_;
};
