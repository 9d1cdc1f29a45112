"""Unity batches: files naming the same thing at namespace scope never share a batch."""
import importlib.util
import os
import re
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1)
spec = importlib.util.spec_from_file_location("unity_groups", SCRIPT)
ug = importlib.util.module_from_spec(spec)
spec.loader.exec_module(ug)


class ScanTest(unittest.TestCase):
    CASES = [
        # (source, names it must define, names it must not)
        ("namespace N { namespace { void Show(int) {} } }", {"Show"}, set()),
        ("namespace { constexpr int kDiamond = 3; using Op = int; struct Refusal { int a; }; }",
         {"kDiamond", "Op", "Refusal"}, set()),
        ("static std::string F2(float v) { return {}; }", {"F2"}, set()),
        ("void Foo::Bar() {}\nFoo::Foo() : a{1} {}", set(), {"Bar", "Foo"}),
        ("namespace N {\nORVEX_SKILL(506, Skill506)\nnamespace {\nconstexpr int ATTACK_BUFF = 1;\n}\n}",
         {"ATTACK_BUFF"}, {"ORVEX_SKILL"}),
        ("template <class T>\nT* Part(int x) { if constexpr (true) return nullptr; }\nint After() { return 1; }",
         {"Part", "After"}, set()),
        ("TEST_F(Fixture, Works) { int x = '{'; }\nint Later() { return U'}'; }", {"Later"}, {"TEST_F"}),
        ("int k = 1'000'000;\nnamespace { int Next() { return 0; } }", {"k", "Next"}, set()),
        ('const char* s = R"({"a": {)";\n#define LOCAL_MACRO 1\nint Z() { return 0; }',
         {"s", "LOCAL_MACRO", "Z"}, set()),
        ("class Fwd;\nstruct Defined final {};", {"Defined"}, {"Fwd"}),
        ("namespace { enum Cmd : int { Check = 40, Join, Leave }; enum class Scoped { Inner }; }",
         {"Cmd", "Check", "Join", "Leave", "Scoped"}, {"Inner"}),
        ("constexpr int kA = 38, kB = 39;\nint x, y;", {"kA", "kB", "x", "y"}, set()),
    ]

    def test_names(self):
        for source, present, absent in self.CASES:
            names, _, _ = ug.scan(source)
            with self.subTest(source=source):
                self.assertTrue(present <= names, names)
                self.assertFalse(absent & names, names)

    def test_imports_and_directives(self):
        names, imports, using = ug.scan(
            "using platform::GameObject;\nnamespace ui = platform::ui;\nusing namespace platform::ui;")
        self.assertEqual(imports, {"GameObject", "ui"})
        self.assertTrue(using)
        self.assertFalse(ug.scan("void f() { using namespace std; }")[2])
        self.assertFalse(ug.scan("using namespace std::string_literals;")[2])

    def test_unbalanced_source_is_left_alone(self):
        with self.assertRaises(ValueError):
            ug.scan("namespace { void f() {")


class GroupTest(unittest.TestCase):
    def test_batches(self):
        files = {
            "a.cpp": "namespace { void Show() {} }",
            "b.cpp": "namespace { void Show() {} }",  # clashes with a
            "c.cpp": "using namespace platform;\nint C() { return 0; }",  # alone
            "d.cpp": "using namespace std::chrono_literals;\nint D() { return 0; }",  # batched
            "e.cpp": "using platform::GameObject;",
            "f.cpp": "namespace { struct GameObject {}; }",  # clashes with e's import
            "g.cpp": "namespace { void f() {",  # unreadable: left out
        }
        with tempfile.TemporaryDirectory() as tmp:
            paths = {}
            for name, text in files.items():
                paths[name] = os.path.join(tmp, name)
                with open(paths[name], "w") as h:
                    h.write(text)
            paths["shared.cpp"] = os.path.join(tmp, "shared.cpp")
            with open(paths["shared.cpp"], "w") as h:
                h.write("int Shared() { return 0; }")
            paths["solo.cpp"] = os.path.join(tmp, "solo.cpp")
            with open(paths["solo.cpp"], "w") as h:
                h.write("int Solo() { return 0; }")
            manifest = os.path.join(tmp, "manifest.txt")
            with open(manifest, "w") as h:
                for name in files:
                    h.write(f"t\t{paths[name]}\n")
                h.write(f"t\t{paths['shared.cpp']}\nu\t{paths['shared.cpp']}\nu\t{paths['solo.cpp']}\n")
            out = os.path.join(tmp, "groups.cmake")
            unity = os.path.join(tmp, "build", "unity")
            subprocess.run([sys.executable, SCRIPT, out, "8", manifest, unity], check=True)
            with open(out) as h:
                text = h.read()
            group = {}
            batches = sorted(os.listdir(os.path.join(unity, "t")))
            for batch in batches:
                with open(os.path.join(unity, "t", batch)) as h:
                    body = h.read()
                # The batch names its files relative to itself: the same text in any checkout.
                self.assertNotIn(tmp, body)
                for inc in re.findall(r'#include "([^"]+)"', body):
                    self.assertTrue(os.path.exists(os.path.join(unity, "t", inc)), inc)
                    group[os.path.basename(inc)] = batch
                self.assertIn(f'target_sources(t PRIVATE "{os.path.join(unity, "t", batch)}")', text)
        self.assertNotIn("g.cpp", group)
        self.assertNotEqual(group["a.cpp"], group["b.cpp"])
        self.assertNotIn("c.cpp", group)
        self.assertIn("d.cpp", group)
        self.assertNotEqual(group["e.cpp"], group["f.cpp"])
        self.assertNotIn("shared.cpp", group)
        taken = set(re.findall(r'set_source_files_properties\("([^"]+)" TARGET_DIRECTORY t '
                               r'PROPERTIES HEADER_FILE_ONLY ON\)', text))
        self.assertEqual({os.path.basename(f) for f in taken}, set(group))
        # u holds the shared file and one file of its own: no batch of one.
        self.assertNotIn("target_sources(u ", text)


if __name__ == "__main__":
    unittest.main()
