#include "common/schema/sementes.h"

namespace tavelo::schema {

namespace {

using namespace codigo;

// Lesson kinds: the player's kinds carry the activity name sent after "<TA>";
// the others name the program that runs them through their execution scheme.
QList<QVariantList> tiposAula() {
  struct Tipo {
    int codigo;
    const char* nome;
    const char* descricao;
    int esquema;
  };
  static const Tipo tipos[] = {
      {Memoria, "MEMÓRIA", "Jogo da memória", ExRuvo},
      {QuebraCabeca, "QUEBRA CABEÇA", "Quebra-cabeça", ExRuvo},
      {Compor, "COMPOR", "Composição", ExRuvo},
      {Comparacao, "COMPARAÇÃO", "Pareamento", ExRuvo},
      {Domino, "DOMINO", "Dominó", ExRuvo},
      {Discrimina, "DISCRIMINA", "Igual e diferente", ExRuvo},
      {Condiciona, "CONDICIONA", "Condicionamento", ExRuvo},
      {Atencao, "ATENÇÃO", "Atenção", ExRuvo},
      {Contar, "CONTAR", "Contagem", ExRuvo},
      {Bingo, "BINGO", "Bingo", ExRuvo},
      {VGame, "V_GAME", "Jogo de direção", ExRuvo},
      {Percurso, "PERCURSO", "Percurso", ExRuvo},
      {Livro, "LIVRO", "Livro", ExVudero},
      {Balanca, "BALANCA", "Balança", ExRuvo},
      {Cruzada, "CRUZADA", "Cruzadinhas e grades", ExRuvo},
      {Desenho, "DESENHO", "Desenho", ExZudozir},
      {Historia, "HISTÓRIA", "Prancha de histórias", ExFrel},
      {Html, "HTML", "Página HTML", ExHtml},
      {Calculadora, "CALCULADORA", "Calculadora e planilha", ExCalculadora},
      {Escolha, "ESCOLHA", "Escolha", ExRuvo},
  };
  QList<QVariantList> linhas;
  for (const Tipo& t : tipos) {
    linhas.append({t.codigo, QString::fromUtf8(t.nome), QString::fromUtf8(t.descricao), t.esquema, 0});
  }
  return linhas;
}

// The launch table: the name picks the program, the stored command line names
// its executable in the programs' folder. An HTML lesson opens its document, but
// the launcher stops at an empty command, so that row carries the shell's verb.
QList<QVariantList> esquemasExecucao() {
  return {
      {ExRuvo, "Ruvo", "{RUVO_EXE}\\Ruvo.exe"},
      {ExZudozir, "Zudozir", "{RUVO_EXE}\\Zudozir.exe"},
      {ExFrel, "Frel", "{RUVO_EXE}\\Frel.exe"},
      {ExVudero, "Vudero", "{RUVO_EXE}\\Vudero.exe"},
      {ExCalculadora, "Calculadora", "{RUVO_EXE}\\Calc.exe"},
      {ExHtml, "HTML", "OPEN"},
  };
}

// The commands of each kind, in the order of the option records the kind's
// activity reads (CM_Seq is the option's slot).
QList<QVariantList> comandos() {
  struct Comando {
    int tipo;
    const char* nome;
  };
  static const Comando lista[] = {
      {Memoria, "TEMPO DE EXPOSIÇÃO"},
      {Memoria, "MARCA ACHADOS"},
      {Memoria, "VÍDEO DO MODELO"},
      {Memoria, "RESPOSTA LARGA"},
      {QuebraCabeca, "PEÇAS COLOCADAS"},
      {Compor, "MOSTRA TEXTO"},
      {Compor, "ITEM CERTO"},
      {Compor, "RÉGUA 1"},
      {Compor, "RÉGUA 2"},
      {Compor, "RÉGUA 3"},
      {Compor, "RÉGUA 4"},
      {Compor, "CHAMA AULA"},
      {Comparacao, "VÍDEO"},
      {Atencao, "INTERVALO"},
      {Contar, "CHAMA AULA"},
      {Bingo, "INTERVALO"},
      {Percurso, "CHAMA AULA"},
      {Balanca, "CHAMA AULA"},
      {Cruzada, "CHAMA AULA"},
      {Calculadora, "CHAMA AULA"},
  };
  QList<QVariantList> linhas;
  int anterior = 0;
  int seq = 0;
  int cod = 0;
  for (const Comando& c : lista) {
    seq = c.tipo == anterior ? seq + 1 : 1;
    anterior = c.tipo;
    linhas.append({++cod, c.tipo, QString::fromUtf8(c.nome), seq});
  }
  return linhas;
}

// The drawing editor's palette: the 14 colours of its buttons, in button order
// (values as red + 256 green + 65536 blue), so that a colour saved from a
// button finds its code and comes back as that button's colour.
QList<QVariantList> cores() {
  struct Cor {
    const char* nome;
    int r, g, b;
  };
  static const Cor lista[] = {
      {"Branco", 255, 255, 255},      {"Amarelo", 255, 255, 0},
      {"Laranja", 255, 128, 0},       {"Vermelho", 255, 0, 0},
      {"Ciano", 0, 255, 255},         {"Rosa", 255, 128, 255},
      {"Azul claro", 128, 128, 255},  {"Azul escuro", 0, 0, 192},
      {"Verde", 0, 192, 0},           {"Verde escuro", 0, 128, 0},
      {"Cinza claro", 192, 192, 192}, {"Cinza", 128, 128, 128},
      {"Marrom", 128, 64, 64},        {"Preto", 0, 0, 0},
  };
  QList<QVariantList> linhas;
  int cod = 0;
  for (const Cor& c : lista) linhas.append({++cod, c.r + 256 * c.g + 65536 * c.b, QString::fromUtf8(c.nome)});
  return linhas;
}

QList<QVariantList> tiposObjeto() {
  static const char* const nomes[] = {
      "Retângulo", "Quadrado",  "Elipse",        "Círculo", "Retângulo arredondado",
      "Linha",     "Triângulo", "Paralelogramo", "Texto",   "Figura"};
  QList<QVariantList> linhas;
  int cod = 0;
  for (const char* nome : nomes) linhas.append({++cod, QString::fromUtf8(nome)});
  return linhas;
}

}  // namespace

QList<QVariantList> coresAntigas() {
  struct Cor {
    const char* nome;
    int r, g, b;
  };
  static const Cor lista[] = {
      {"Preto", 0, 0, 0},
      {"Branco", 255, 255, 255},
      {"Vermelho", 255, 0, 0},
      {"Verde", 0, 160, 0},
      {"Azul", 0, 0, 255},
      {"Amarelo", 255, 255, 0},
      {"Laranja", 255, 128, 0},
      {"Rosa", 255, 128, 192},
      {"Roxo", 128, 0, 128},
      {"Marrom", 128, 64, 0},
      {"Cinza", 128, 128, 128},
      {"Azul claro", 128, 200, 255},
      {"Verde claro", 128, 255, 128},
      {"Bege", 245, 222, 179},
  };
  QList<QVariantList> linhas;
  int cod = 0;
  for (const Cor& c : lista) linhas.append({++cod, c.r + 256 * c.g + 65536 * c.b, QString::fromUtf8(c.nome)});
  return linhas;
}

QList<QVariantList> linhasSemente(Banco banco, const QString& tabela) {
  const QString t = tabela.toUpper();
  if (banco == Banco::Aulas) {
    if (t == "TA_TIPOSAULA") return tiposAula();
    if (t == "EX_ESQUEMASEXECUCAO") return esquemasExecucao();
    if (t == "CM_COMPLEMENTOSDEAULA") return comandos();
  } else if (banco == Banco::Desenhos) {
    if (t == "CR_CORES") return cores();
    if (t == "TP_TIPODEOBJETOS") return tiposObjeto();
    if (t == "DA_DESENHOATIVIDADES") return {{1}, {2}};
    if (t == "DM_DESENHOMODOS") return {{1}, {2}};
  }
  return {};
}

}  // namespace tavelo::schema
