// The demo content of every program and activity kind: one line per file of
// this folder, each file defining tavelo::demo::conteudo::<name>(). Adding a
// program's demo is adding its file here and a line below; the order is the
// order of installation (shared entries first).
// No include guard: catalogo.cpp and conteudos.h read this list with their own
// definition of TAVELO_DEMO_CONTEUDO.
TAVELO_DEMO_CONTEUDO(base)
TAVELO_DEMO_CONTEUDO(atencao)
TAVELO_DEMO_CONTEUDO(formas)
TAVELO_DEMO_CONTEUDO(desenho)
TAVELO_DEMO_CONTEUDO(calculadora)
TAVELO_DEMO_CONTEUDO(instalador)
TAVELO_DEMO_CONTEUDO(historias)
TAVELO_DEMO_CONTEUDO(livro)
TAVELO_DEMO_CONTEUDO(escolha)
TAVELO_DEMO_CONTEUDO(siltra)
TAVELO_DEMO_CONTEUDO(grade)
TAVELO_DEMO_CONTEUDO(espaciais)
TAVELO_DEMO_CONTEUDO(manuais)
TAVELO_DEMO_CONTEUDO(zududo)
TAVELO_DEMO_CONTEUDO(memoria)
