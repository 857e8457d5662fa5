// What every program's demo shares: the first discipline of the lesson tree
// with its project, topic, theme and level, the course the demo scripts belong
// to, the figures and spoken words most lessons use, the feedback settings'
// reward and punishment media, the suite's logo, and the demo class and pupil.
#include <QDateTime>

#include "common/util/clock.h"
#include "demo/conteudo/conteudos.h"
#include "demo/figuras.h"

namespace tavelo::demo::conteudo {

Conteudo base() {
  Conteudo c;
  c.nome = QStringLiteral("base");
  struct Midia {
    const char* nome;
    const char* palavra;
    int figura, som;
  };
  // The figure and the word share the name; the codes of their rows.
  static const Midia midias[] = {
      {"bola", "Bola", 9001, 9001},         {"quadrado", "Quadrado", 9002, 9002},
      {"estrela", "Estrela", 9003, 9003},   {"coracao", "Coração", 9004, 9004},
      {"lua", "Lua", 9005, 9005},           {"sol", "Sol", 9006, 9006},
      {"nuvem", "Nuvem", 9007, 9007},       {"arvore", "Árvore", 9008, 9008},
      {"peixe", "Peixe", 9009, 9009},       {"casa", "Casa", 9010, 9010},
      {"flor", "Flor", 9011, 9011},         {"premio", "Prêmio", 9012, 0},
      {"triste", "Triste", 9013, 0},        {"parabens", "Muito bem!", 0, 9012},
      {"tente", "Tente de novo!", 0, 9013}, {"tavelo", "Tavelo", 9014, 0},
  };
  for (const Midia& m : midias) {
    const QString nome = QString::fromUtf8(m.nome);
    if (m.figura) c.figuras << Figura{m.figura, nome, [nome] { return figuras::base(nome); }, {}};
    if (m.som) c.sons << Som{m.som, nome, QString::fromUtf8(m.palavra), {}};
  }

  c.disciplinas << Disciplina{kDisciplina, "Atenção", "EX", "atencao", ""};
  c.projetos << Projeto{kProjeto, "Demonstração", {kDisciplina}, "sol", ""};
  c.topicos << Topico{kTopico, "Percepção visual", kProjeto, "lua", ""};
  c.temas << Tema{kTema, "Encontrar a figura", kTopico, "bola", ""};
  c.niveis << Nivel{kNivel, "N1", 1, "flor", ""};
  c.cursos << Curso{kCurso, "Demonstração"};

  const QString hoje = schema::textoData(Clock::now());
  c.linhas << Linha{schema::Banco::Cadastros,
                    "CL_Classes",
                    {"CL_Cod", "CL_Nome", "CL_Prof", "CL_Senha"},
                    {kClasse, "Demonstração", "Professora", QString()},
                    1}
           << Linha{schema::Banco::Cadastros,
                    "AL_Alunos",
                    {"AL_Cod", "AL_Nome"},
                    {kAluno, "Aluno de demonstração"},
                    1}
           << Linha{schema::Banco::Cadastros,
                    "CLxAL",
                    {"AL_Cod", "CL_Cod", "CLxAL_DataIngr"},
                    {kAluno, kClasse, hoje},
                    2};
  return c;
}

}  // namespace tavelo::demo::conteudo
