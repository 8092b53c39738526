# The quality loss's reference values for tests/analysis/test_loss.cpp, from the formulas
# of the loss function (L = k[σ² + (μ − m)²], k = A0/Δ0², k = A0·Δ0² larger the better),
# the asymmetric loss integrated numerically over a normal spread, ln s, the interpolated
# level and an exhaustive search for the least loss. Run: Rscript tools/loss_reference.R
options(digits = 17)
p <- function(...) cat(sprintf("%.17g", c(...)), "\n")

cat("# asymmetric loss of N(mu, sigma^2): kL, kH, mu, sigma, m, loss\n")
asym <- function(kL, kH, mu, sigma, m) {
  lo <- integrate(function(y) kL * (y - m)^2 * dnorm(y, mu, sigma), -Inf, m, rel.tol = 1e-13)$value
  hi <- integrate(function(y) kH * (y - m)^2 * dnorm(y, mu, sigma), m, Inf, rel.tol = 1e-13)$value
  lo + hi
}
cases <- list(c(2, 5, 10.3, 0.4, 10), c(2, 5, 9.6, 0.4, 10), c(300, 120, 50, 2.5, 52),
              c(1, 1, 3, 0.2, 2.5), c(8, 2, 100, 0.001, 100))
for (c in cases) p(c, asym(c[1], c[2], c[3], c[4], c[5]))

cat("# per kind: eta, mean, m, delta0, a0 -> loss\n")
eta <- 24.3; mu <- 10.42; m <- 10; d0 <- 1.5; a0 <- 800
k <- a0 / d0^2
s2 <- mu^2 / 10^(eta / 10)
cat("nominal "); p(k * (s2 + (mu - m)^2))
cat("nominal adjusted "); p(k * m^2 / 10^(eta / 10))
# sides: below 1.0 / 600, above 2.0 / 900
kL <- 600 / 1.0^2; kH <- 900 / 2.0^2
cat("nominal sides "); p(asym(kL, kH, mu, sqrt(s2), m))
cat("nominal sides adjusted "); p(asym(kL, kH, m, sqrt(m^2 / 10^(eta / 10)), m))
etaV <- 12.5
cat("variation "); p(k / 10^(etaV / 10))
etaS <- -18.2  # smaller: mean square 10^1.82
cat("smaller "); p(a0 / d0^2 * 10^(-etaS / 10))
etaL <- 32.6; d0L <- 40; a0L <- 1500
cat("larger "); p(a0L * d0L^2 * 10^(-etaL / 10))
etaD <- -6.4; beta0 <- 2.2
cat("dynamic "); p(k * beta0^2 * 10^(-etaD / 10))
cat("percent "); p(a0 * 3.7 / 100)
cat("ratio of gain 4.2 "); p(10^(-4.2 / 10))

cat("# ln s\n")
y <- c(10.2, 10.9, 9.7, 10.4)
p(log(sd(y)))
p(exp(-0.35), exp(-0.35 - 0.21), exp(-0.35 + 0.21))

cat("# interpolated level: values, predictions, target -> value\n")
x <- c(100, 150, 200); yp <- c(8.2, 9.9, 11.4)
f <- approxfun(x, yp)
p(uniroot(function(v) f(v) - 10.5, c(150, 200), tol = 1e-14)$root)
# by level order 2 1 3 in value (values 150, 100, 200), decreasing predictions
x <- c(150, 100, 200); yp <- c(5.0, 6.5, 2.0)
f <- approxfun(x, yp)
p(uniroot(function(v) f(v) - 3.1, c(150, 200), tol = 1e-14)$root)

cat("# least loss over 4 factors (3, 3, 2, 4 levels)\n")
tA <- c(3.1, 1.2, 2.4); tB <- c(0.5, 0.9, 0.2); tC <- c(1.1, 0.7); tD <- c(2.0, 1.4, 1.6, 2.3)
lossOf <- function(a, b, c, d) (tA[a] + tB[b] + tC[c] + tD[d] - 4.63)^2 + 0.3 * (a == 2 & d == 2) + 0.01 * b
g <- expand.grid(a = 1:3, b = 1:3, c = 1:2, d = 1:4)
g$loss <- mapply(lossOf, g$a, g$b, g$c, g$d)
best <- g[which.min(g$loss), ]
print(best); print(head(g[order(g$loss), ], 3))
p(best$loss)
