#pragma once
// The functions of conteudo/lista.h, declared from the list itself.
#include "demo/catalogo.h"

namespace tavelo::demo::conteudo {

#define TAVELO_DEMO_CONTEUDO(nome) Conteudo nome();
#include "demo/conteudo/lista.h"
#undef TAVELO_DEMO_CONTEUDO

}  // namespace tavelo::demo::conteudo
