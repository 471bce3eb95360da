#!/usr/bin/env python3
"""Tests of scripts/check-layers: it passes on a copy of the tree and fails on each planted fault; its
link pass reads probe objects built with the program's compiler (TESSEL_CXX, TESSEL_BINUTILS)."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
CHECK = os.path.join(ROOT, 'scripts', 'check-layers')


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix='check-layers-')
        shutil.copytree(os.path.join(ROOT, 'src'), os.path.join(self.tree, 'src'))

    def tearDown(self):
        shutil.rmtree(self.tree)

    def Run(self):
        result = subprocess.run([sys.executable, CHECK, self.tree], capture_output=True, text=True)
        return result.returncode, result.stdout

    def Write(self, path, text, append=False):
        full = os.path.join(self.tree, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'a' if append else 'w') as f:
            f.write(text)

    def test_the_tree_passes(self):
        status, output = self.Run()
        self.assertEqual(0, status, output)

    def test_each_planted_fault_fails_and_names_its_file(self):
        cases = [
            ('an upward include', 'src/Foundation/QZ_String.cpp', '#include "QZ_VEvent.h"\n', 'reaches up'),
            ('a Windows header in a header', 'src/Foundation/QZ_Point.h', '#include <windows.h>\n', '<windows.h>'),
            ('a Windows sub-header in a header', 'src/Core/Views/QZ_VCursorRectList.h', '#include <WinUser.h>\n',
             '<WinUser.h>'),
            ('the shim in a header', 'src/Foundation/QZ_Point.h', '#include "QP_APIShim.h"\n', 'brings in Windows'),
            ('Windows in content code', 'src/Core/Content/QZ_Probe.cpp', '#include <windows.h>\n', '<windows.h>'),
            ('Windows in URL services', 'src/Net/QZ_Probe.cpp', '#include <windows.h>\n', '<windows.h>'),
            ('URL services reaching up to the style sheets', 'src/Net/QZ_URLCache.cpp', '#include "QZ_CSSValue.h"\n',
             'reaches up'),
            ('the converter reaching into the program', 'src/Converter/QZ_Probe.cpp', '#include "QZ_Stream.h"\n',
             'crosses'),
            ('the program reaching into the converter', 'src/Core/Editor/QZ_Probe.cpp',
             '#include "QZ_OutsideModules.h"\n', 'crosses'),
            ('Windows not through its gate', 'src/Win32/QZ_Probe_CP_Win32.cpp', '#include <windows.h>\n',
             'through QP_Windows.h'),
            ('Windows not through its gate in the converter', 'src/Converter/QZ_Probe_CP_Win32.cpp',
             '#include <shellapi.h>\n', 'through QP_Windows.h'),
        ]
        for what, path, line, message in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                self.Write(path, line, append=True)
                status, output = self.Run()
                self.assertEqual(1, status, output)
                self.assertIn(path, output)
                self.assertIn(message, output)

    def test_an_allow_line_admits_its_edge_and_a_stale_one_fails(self):
        self.Write('src/Foundation/QZ_String.cpp', '#include "QZ_VEvent.h"\n', append=True)
        self.Write('src/Layers.txt', 'allow src/Foundation/QZ_String.cpp src/Core/Editor/QZ_VEvent.h a test edge\n',
                   append=True)
        self.assertEqual(0, self.Run()[0])
        self.Write('src/Layers.txt', 'allow src/Foundation/QZ_Color.cpp src/Core/Editor/QZ_VEvent.h stale\n',
                   append=True)
        status, output = self.Run()
        self.assertEqual(1, status)
        self.assertIn('no longer includes', output)

    def test_a_folder_wide_allow_line_that_no_include_uses_fails(self):
        self.Write('src/Layers.txt', 'allow src/CSS src/Core/Editor/QZ_VEvent.h an edge nothing takes\n', append=True)
        status, output = self.Run()
        self.assertEqual(1, status, output)
        self.assertIn('src/Layers.txt:', output)
        self.assertIn('no file below src/CSS includes a header below src/Core/Editor/QZ_VEvent.h', output)
        self.Write('src/CSS/QZ_Probe.cpp', '#include "QZ_VEvent.h"\n')
        self.assertEqual(0, self.Run()[0], self.Run()[1])

    def test_windows_stays_allowed_in_the_windows_layer_and_in_CP_Win32_files(self):
        self.Write('src/Win32/QZ_Probe.h', '#include "QP_Windows.h"\n')
        self.Write('src/Core/Content/QZ_Probe_CP_Win32.cpp', '#include "QP_Windows.h"\n')
        self.Write('src/Standins/Probe/QZ_Probe.cpp', '#include <windows.h>\n')
        self.assertEqual(0, self.Run()[0], self.Run()[1])


# A lower class whose virtual method has its body in the layer it serves, a Windows half, and a file that
# calls the served method directly, which is the upward call the link pass is for.
PROBES = {
    'src/Foundation/QZ_Probe.h': 'class CQZ_Probe\n{\npublic:\n    virtual ~CQZ_Probe();\n    virtual void Serve();\n};\n'
                                 'void QZ_ProbeWindows();\n',
    'src/Foundation/QZ_Probe.cpp': '#include "QZ_Probe.h"\nCQZ_Probe::~CQZ_Probe() { QZ_ProbeWindows(); }\n',
    'src/Editor/QZ_Probe_C_Editor.cpp': '#include "QZ_Probe.h"\nvoid CQZ_Probe::Serve() {}\n',
    'src/Win32/QZ_Probe_CP_Win32.cpp': 'void QZ_ProbeWindows() {}\n',
    'src/Foundation/QZ_Probe_C_Calls.cpp': '#include "QZ_Probe.h"\nvoid QZ_CallProbe(CQZ_Probe& probe) { probe.CQZ_Probe::Serve(); }\n',
}
PLANTED = 'src/Foundation/QZ_Probe_C_Calls.cpp'
LAYERS = ('layer Foundation src/Foundation\nlayer Editor src/Editor\nlayer Win32 src/Win32\n'
          'call src src/*_CP_Win32.cpp a class\'s Windows half\n')


class CheckCalls(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tools = os.environ.get('TESSEL_BINUTILS', 'x86_64-w64-mingw32-')
        compiler = os.environ.get('TESSEL_CXX', cls.tools + 'g++')
        cls.tree = tempfile.mkdtemp(prefix='check-calls-')
        for path, text in PROBES.items():
            full = os.path.join(cls.tree, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w') as f:
                f.write(text)
        # Objects laid out as the build lays them out; the planted call only in the second folder.
        for folder in ('clean', 'planted'):
            for path in PROBES:
                if not path.endswith('.cpp') or (path == PLANTED and folder == 'clean'):
                    continue
                obj = os.path.join(cls.tree, folder, 'Probe.dir', path[len('src/'):] + '.obj')
                os.makedirs(os.path.dirname(obj), exist_ok=True)
                subprocess.run([compiler, '-c', '-I', os.path.join(cls.tree, 'src', 'Foundation'),
                                os.path.join(cls.tree, path), '-o', obj], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tree)

    def Run(self, objects, lines=''):
        with open(os.path.join(self.tree, 'src', 'Layers.txt'), 'w') as f:
            f.write(LAYERS + lines)
        result = subprocess.run([sys.executable, CHECK, self.tree, '--objects', os.path.join(self.tree, objects),
                                 '--tools', self.tools], capture_output=True, text=True)
        return result.returncode, result.stdout

    def test_vtable_slots_and_listed_kinds_are_not_faults(self):
        status, output = self.Run('clean')
        self.assertEqual(0, status, output)
        self.assertIn('1 listed upward call', output)

    def test_a_planted_upward_call_fails_unless_a_line_lists_it(self):
        cases = [
            ('no line', '', 1, [PLANTED + ': calls CQZ_Probe::Serve()', 'src/Editor/QZ_Probe_C_Editor.cpp',
                                'from Foundation to Editor']),
            ('a line for its file', 'call %s src/Editor a test call\n' % PLANTED, 0, []),
            ('a line by pattern', 'call src/Foundation src/*_C_Editor.cpp a test call\n', 0, []),
            ('a line for another file', 'call src/Foundation/QZ_Probe.cpp src/Editor stale\n', 1,
             [PLANTED + ': calls', 'src/Layers.txt:5: no object of src/Foundation/QZ_Probe.cpp calls up']),
        ]
        for what, lines, expected, messages in cases:
            with self.subTest(what):
                status, output = self.Run('planted', lines)
                self.assertEqual(expected, status, output)
                for message in messages:
                    self.assertIn(message, output)


if __name__ == '__main__':
    unittest.main()
