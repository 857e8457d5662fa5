#pragma once
// The end of the session: the system asked the program to end (its end
// signals at a shutdown, a logout or a kill; the desktop's quit at a logout).
// The program then takes the road of its own close (aplicacao.h); a box that
// only tells has nobody left to read it and goes to the standard error
// instead of holding that close (msgbox.h). Questions are still asked.
namespace tavelo {

bool sessaoTerminando();
void marcaFimDaSessao();

}  // namespace tavelo
