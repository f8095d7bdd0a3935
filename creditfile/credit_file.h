#pragma once
// The File menu's load and save of the credit.

#include "board.h"

namespace kestovar {

class CreditFile final : public PlayBoard::FileCommands {
public:
    void mnuLoad_Click(PlayBoard& board) override;
    void mnuSave_Click(PlayBoard& board) override;
};

}  // namespace kestovar
