#!/usr/bin/env python3
# Reads a bench_sweep JSON report and shows each size's time against a smooth trend (a
# quadratic in log-log fitted to its series by least squares), flagging points more than 1.3x off.
import json
import math
import sys

LIMIT = 1.3


def fit(xs, ys):
    """Least-squares log y = a + b log x + c (log x)^2; returns the trend and the mean slope."""
    lx = [math.log(x) for x in xs]
    ly = [math.log(y) for y in ys]
    # normal equations of the three coefficients, solved by Cramer's rule
    m = [[sum(v ** (i + j) for v in lx) for j in range(3)] for i in range(3)]
    r = [sum(w * v ** i for v, w in zip(lx, ly)) for i in range(3)]

    def det(a):
        return (a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
                - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
                + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]))

    d = det(m)
    coef = []
    for k in range(3):
        mk = [row[:] for row in m]
        for i in range(3):
            mk[i][k] = r[i]
        coef.append(det(mk) / d)
    a, b, c = coef
    mean = sum(lx) / len(lx)
    return (lambda x: math.exp(a + b * math.log(x) + c * math.log(x) ** 2)), b + 2 * c * mean


def main(path):
    with open(path) as f:
        report = json.load(f)
    # medians when the report has repetitions, else the single runs
    benchmarks = report["benchmarks"]
    medians = [b for b in benchmarks if b.get("aggregate_name") == "median"]
    chosen = medians or [b for b in benchmarks if b.get("run_type") != "aggregate"]
    series = {}
    for bm in chosen:
        name, _, arg = bm["run_name"].partition("/")
        series.setdefault(name, []).append((float(arg), bm["real_time"]))
    worst = 1.0
    for name, points in series.items():
        points.sort()
        xs, ys = zip(*points)
        trend, slope = fit(xs, ys)
        print(f"{name}: time ~ size^{slope:.2f} (mean slope of the trend)")
        for x, y in points:
            r = y / trend(x)
            off = max(r, 1 / r)
            worst = max(worst, off)
            flag = "  <-- off the trend" if off > LIMIT else ""
            print(f"  {x:5.1f} m  {y:8.3f} ms  {r:5.2f}x trend{flag}")
    print(f"largest deviation from the trend: {worst:.2f}x (limit {LIMIT}x)")
    return 0 if worst <= LIMIT else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
