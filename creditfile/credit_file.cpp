#include "credit_file.h"

namespace kestovar {

void CreditFile::mnuLoad_Click(PlayBoard&) {}
void CreditFile::mnuSave_Click(PlayBoard&) {}

}  // namespace kestovar
