#!/usr/bin/env python3
"""Tests of scripts/check-layers: it passes on a copy of the tree and fails on each planted fault."""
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


if __name__ == '__main__':
    unittest.main()
